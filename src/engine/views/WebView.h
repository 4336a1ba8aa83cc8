/*
 * Gives scripts a web page as a widget, with loading, navigation and JavaScript calls. The public
 * calls go to the owned native view where there is one. That view answers through the private
 * client overrides, which ask the filter, run the stored callbacks or pass a fetch to the transfer
 * queue. The placer keeps the view where the widget was drawn.
 */
#pragma once

#include "engine/net/TransferQueue.h"
#include "engine/platform/NativeViews.h"
#include "engine/text/Label.h"
#include "engine/ui/Widget.h"
#include "engine/views/ViewPlacer.h"

namespace vantor2d::ui {

// A widget over the host's web view. What it draws itself is a plain panel with the page's address.
// Pages load while it is in the running scene.
class WebView : public Widget, private NativeWebView::Client {
public:
    using Filter = std::function<bool(const std::string& url)>;
    using Callback = std::function<void(Widget*, const std::string& url)>;

    WebView();
    std::string getDescription() const override { return "WebView"; }

    void loadURL(const std::string& url);
    void loadFile(const std::string& name);
    void loadHTMLString(const std::string& html, const std::string& baseURL);
    void reload() { forward(&NativeWebView::reload); }
    void goBack() { forward(&NativeWebView::goBack); }
    void goForward() { forward(&NativeWebView::goForward); }
    void stopLoading() { forward(&NativeWebView::stopLoading); }
    // Also false on a host that has no web view.
    bool canGoBack() const { return view_ && view_->canGoBack(); }
    bool canGoForward() const { return view_ && view_->canGoForward(); }

    void setJavascriptInterfaceScheme(const std::string& scheme);
    void evaluateJS(const std::string& source);
    void setScalesPageToFit(bool scales);

    // Each replaces the one before.
    void setOnShouldStartLoading(Filter filter) { filter_ = std::move(filter); }
    void setOnDidFinishLoading(Callback callback) { onFinish_ = std::move(callback); }
    void setOnDidFailLoading(Callback callback) { onFail_ = std::move(callback); }
    void setOnJSCallback(Callback callback) { onScript_ = std::move(callback); }

    void onEnter() override;
    void onExit() override;
    void draw(Renderer& renderer, const Mat4& transform) override;

protected:
    void onSizeChanged() override;
    RefPtr<Widget> cloneAlone() const override { return copyOf(*this); }

private:
    // Calls a view method that takes and returns nothing, and does nothing without a view. The
    // tick's update goes through it too.
    void forward(void (NativeWebView::*operation)());
    // Reports the load as failed at once, so the failure callback runs before the load call
    // returns.
    void failWithoutView(const std::string& url);

    bool shouldStartLoading(const std::string& url) override;
    void didFinishLoading(const std::string& url) override;
    void didFailLoading(const std::string& url) override { notify(onFail_, url); }
    void didCallScript(const std::string& url) override { notify(onScript_, url); }
    void fetch(const std::string& url, Fetched done) override;
    void cancelFetch() override { transfers_.cancelAll(); }

    // Null on a host that makes no web view. Members are destroyed in reverse order, so transfers_
    // goes before the view does.
    std::unique_ptr<NativeWebView> view_;
    ViewPlacer placer_;
    TransferQueue transfers_{1};
    RefPtr<Label> address_;
    Filter filter_;
    Callback onFinish_;
    Callback onFail_;
    Callback onScript_;
};

}  // namespace vantor2d::ui
