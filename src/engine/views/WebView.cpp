/*
 * Runs a web page widget on top of the host's own view, which the constructor makes if the host
 * has a factory for it. Requests go down to that view, and its events come back through the client
 * methods and on to the widget's callbacks. While the widget is in the scene, a tick checks the
 * view's placement and then updates it, and draw reports where the panel lies.
 */
#include "engine/views/WebView.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"

namespace vantor2d::ui {
namespace {

constexpr float kMargin = 12;
constexpr size_t kMaxAddressShown = 200;

std::string toFileURL(std::string_view path) {
    std::string url = "file://";
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte > ' ' && c != '%' && c != '#' && c != '?') {
            url += c;
        } else {
            url += {'%', "0123456789ABCDEF"[byte / 16], "0123456789ABCDEF"[byte % 16]};
        }
    }
    return url;
}

}  // namespace

WebView::WebView() : address_(Label::create("", "", 20)) {
    if (const auto& make = getNativeViews().makeWebView) view_ = make(*this);
    address_->setTextColor({70, 70, 80, 255});
    address_->setAnchorPoint({0, 1});
    addPart(address_);
}

void WebView::forward(void (NativeWebView::*operation)()) {
    if (view_) (*view_.*operation)();
}

void WebView::failWithoutView(const std::string& url) {
    log("This host has no web view");
    didFailLoading(url);
}

void WebView::loadURL(const std::string& url) {
    view_ ? view_->loadURL(url) : failWithoutView(url);
}

void WebView::loadFile(const std::string& name) {
    const std::string path = FileUtils::getInstance().fullPathForFilename(name);
    // A name that is not found still gives a URL, under the package root, so the load is attempted
    // all the same.
    loadURL(toFileURL(path.empty() ? FileUtils::getInstance().getPackageRoot() + name : path));
}

void WebView::loadHTMLString(const std::string& html, const std::string& baseURL) {
    view_ ? view_->loadHTMLString(html, baseURL) : failWithoutView(baseURL);
}

void WebView::setJavascriptInterfaceScheme(const std::string& scheme) {
    if (view_) view_->setJavascriptInterfaceScheme(scheme);
}

void WebView::evaluateJS(const std::string& source) {
    if (!view_ || !view_->evaluateJS(source)) log("evaluateJS does nothing: this host's web view runs no JavaScript");
}

void WebView::setScalesPageToFit(bool scales) {
    if (view_) view_->setScalesPageToFit(scales);
}

bool WebView::shouldStartLoading(const std::string& url) {
    // Runs a copy, since the filter may set another one on the widget while it is running.
    const Filter filter = filter_;
    return !filter || filter(url);
}

void WebView::didFinishLoading(const std::string& url) {
    address_->setString(view_->getURL().substr(0, kMaxAddressShown));
    notify(onFinish_, url);
}

void WebView::fetch(const std::string& url, Fetched done) {
    // The prefix is matched in lower case, so a URL that starts with "FILE:" gets the Web policy.
    const AddressPolicy policy = url.starts_with("file:") ? AddressPolicy::SecureOrFile : AddressPolicy::Web;
    transfers_.add({.url = url, .policy = policy}, [this, done = std::move(done)](TransferResult& result) {
        // Keeps the widget alive while done runs, which may lead to a callback that drops the last
        // other reference.
        const RefPtr<Widget> self(this);
        done(result.succeeded() ? std::optional(result.url) : std::nullopt);
    });
}

// On a part, where a script that unschedules this node's callbacks does not stop it.
void WebView::onEnter() {
    const auto tick = [this](float) {
        const RefPtr<Widget> self(this);
        if (view_) placer_.checkDrawn(*view_);
        forward(&NativeWebView::update);
    };
    address_->schedule(tick, 0, UINT32_MAX, 0, "load");
    Widget::onEnter();
}

void WebView::onExit() {
    if (view_) placer_.hide(*view_);
    Widget::onExit();
}

void WebView::onSizeChanged() {
    const Size size = getContentSize();
    // A widget 300 wide gives the label 300 - 24 = 276. Its anchor is its top left corner, so the
    // position below leaves the same margin above it.
    address_->setDimensions({size.width - 2 * kMargin, 0});
    address_->setPosition({kMargin, size.height - kMargin});
}

void WebView::draw(Renderer& renderer, const Mat4& transform) {
    renderer.drawSolidRect({{}, getContentSize()}, {245, 245, 245, getDisplayedOpacity()}, transform);
    if (view_) placer_.drawn(*view_, renderer, getContentSize(), transform);
}

}  // namespace vantor2d::ui
