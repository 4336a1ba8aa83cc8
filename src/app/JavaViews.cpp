// The library's side of the activity's native views: each widget's view stands for one of the activity's, and what
// the activity reports comes back through the native methods at the end of this file.

#include "app/JavaViews.h"

#include <jni.h>

#include <climits>
#include <unordered_map>
#include <utility>

#include "app/JavaBorder.h"
#include "engine/base/Shutdown.h"
#include "engine/platform/JniHelper.h"
#include "engine/platform/NativeViews.h"

using vantor2d::JniHelper;
using vantor2d::NativeVideoView;
using vantor2d::NativeWebView;
using vantor2d::ViewPlacement;

namespace kestar {
namespace {

constexpr const char* kWebViews = "com/tolmar/mobile/WebViews";
constexpr const char* kVideoViews = "com/tolmar/mobile/VideoViews";

// The live views of a kind by their numbers. A number is not given again for two billion views, so that a late
// report about a view that has gone reaches no other.
template <class View>
class Numbering {
public:
    int add(View& view) {
        do {
            last_ = last_ == INT_MAX ? 1 : last_ + 1;
        } while (views_.contains(last_));
        views_.emplace(last_, &view);
        return last_;
    }
    void remove(int id) { views_.erase(id); }
    View* find(int id) const {
        const auto found = views_.find(id);
        return found == views_.end() ? nullptr : found->second;
    }

private:
    std::unordered_map<int, View*> views_;
    int last_ = 0;
};

// One of the activity's views: it is made with the object and goes with it.
template <class Self>
class JavaView {
public:
    JavaView(const JavaView&) = delete;
    JavaView& operator=(const JavaView&) = delete;

    static Numbering<Self>& numbers() { return vantor2d::immortal<Numbering<Self>>(); }

    int getId() const { return id_; }

protected:
    JavaView(const char* className, Self& self) : className_(className), id_(numbers().add(self)) { call("create"); }
    ~JavaView() {
        numbers().remove(id_);
        call("destroy");
    }

    // False when the method is missing or threw.
    template <class... Arguments>
    bool call(const char* method, Arguments... arguments) const {
        return JniHelper::callStaticVoid(className_, method, {id_, arguments...});
    }
    template <class... Arguments>
    bool ask(const char* method, Arguments... arguments) const {
        return JniHelper::callStaticBool(className_, method, {id_, arguments...}).value_or(false);
    }
    void placeView(const ViewPlacement& to) const { call("place", to.x, to.y, to.width, to.height, to.shown); }

private:
    const char* className_;
    const int id_;
};

class JavaWebView final : public NativeWebView, public JavaView<JavaWebView> {
public:
    explicit JavaWebView(Client& client) : JavaView(kWebViews, *this), client_(client) {}

    void place(const ViewPlacement& placement) override { placeView(placement); }

    // What the activity cannot take fails once the library's work is over, as the widget expects: as a report that
    // the activity made meanwhile.
    void loadURL(const std::string& url) override { load(url, call("loadURL", url.c_str())); }
    void loadHTMLString(const std::string& html, const std::string& baseURL) override {
        load(baseURL, call("loadHTMLString", html.c_str(), baseURL.c_str()));
    }
    void reload() override { call("reload"); }
    void goBack() override { call("goBack"); }
    void goForward() override { call("goForward"); }
    void stopLoading() override { call("stopLoading"); }
    bool canGoBack() const override { return ask("canGoBack"); }
    bool canGoForward() const override { return ask("canGoForward"); }
    std::string getURL() const override { return url_; }

    void setJavascriptInterfaceScheme(const std::string& scheme) override {
        call("setJavascriptInterfaceScheme", scheme.c_str());
    }
    bool evaluateJS(const std::string& source) override { return call("evaluateJS", source.c_str()); }
    void setScalesPageToFit(bool scales) override { call("setScalesPageToFit", scales); }

    void update() override {}

    Client& getClient() const { return client_; }
    void setURL(const std::string& url) { url_ = url; }

private:
    void load(const std::string& url, bool taken) const;

    Client& client_;
    std::string url_;
};

class JavaVideoView final : public NativeVideoView, public JavaView<JavaVideoView> {
public:
    explicit JavaVideoView(Client& client) : JavaView(kVideoViews, *this), client_(client) {}

    void place(const ViewPlacement& placement) override { placeView(placement); }

    // The calls that the widget must hear about when the activity cannot take them.
    bool setFileName(const std::string& path) override { return call("setFileName", path.c_str()); }
    bool setURL(const std::string& url) override { return call("setURL", url.c_str()); }
    void play() override {
        if (!call("play")) client_.didChange(Event::Failed);
    }
    void pause() override { call("pause"); }
    void resume() override { call("resume"); }
    void stop() override { call("stop"); }
    void seekTo(float seconds) override { call("seekTo", seconds); }
    bool isPlaying() const override { return ask("isPlaying"); }
    void setKeepAspectRatio(bool keeps) override { call("setKeepAspectRatio", keeps); }
    void setFullScreen(bool fullScreen) override { call("setFullScreen", fullScreen); }

    Client& getClient() const { return client_; }

private:
    Client& client_;
};

// Hands a report to the widget of the view, if it still lives then. The widget may drop the view, so nothing touches
// it afterwards.
template <class View, class Report>
auto toLiveView(int id, Report report) {
    return [id, report = std::move(report)] {
        if (View* view = View::numbers().find(id)) report(*view);
    };
}

template <class View, class Report>
void reportTo(const char* method, int id, Report report) {
    java::report(method, toLiveView<View>(id, std::move(report)));
}

void JavaWebView::load(const std::string& url, bool taken) const {
    if (taken) return;
    java::holdBack(
        toLiveView<JavaWebView>(getId(), [url](JavaWebView& view) { view.getClient().didFailLoading(url); }));
}

}  // namespace

void installJavaViews() {
    vantor2d::getNativeViews() = {
        .makeWebView = [](auto& client) { return std::make_unique<JavaWebView>(client); },
        .makeVideoView = [](auto& client) { return std::make_unique<JavaVideoView>(client); }};
}

}  // namespace kestar

using kestar::JavaVideoView;
using kestar::JavaWebView;
using kestar::reportTo;

extern "C" {

// A view that has gone, or a library that has not started or has shut down, loads nothing.
JNIEXPORT jboolean Java_com_tolmar_mobile_WebViews_shouldStartLoading(JNIEnv* env, jclass, jint id, jstring url) {
    return kestar::java::ask("WebViews.shouldStartLoading", [&] {
        JavaWebView* view = JavaWebView::numbers().find(id);
        return view && view->getClient().shouldStartLoading(JniHelper::toText(env, url));
    });
}

JNIEXPORT void Java_com_tolmar_mobile_WebViews_didFinishLoading(JNIEnv* env, jclass, jint id, jstring url) {
    reportTo<JavaWebView>("WebViews.didFinishLoading", id, [text = JniHelper::toText(env, url)](JavaWebView& view) {
        view.setURL(text);
        view.getClient().didFinishLoading(text);
    });
}

JNIEXPORT void Java_com_tolmar_mobile_WebViews_didFailLoading(JNIEnv* env, jclass, jint id, jstring url) {
    reportTo<JavaWebView>("WebViews.didFailLoading", id, [text = JniHelper::toText(env, url)](JavaWebView& view) {
        view.getClient().didFailLoading(text);
    });
}

JNIEXPORT void Java_com_tolmar_mobile_WebViews_didCallScript(JNIEnv* env, jclass, jint id, jstring url) {
    reportTo<JavaWebView>("WebViews.didCallScript", id, [text = JniHelper::toText(env, url)](JavaWebView& view) {
        view.getClient().didCallScript(text);
    });
}

// The event numbers are those of the scripts' listener: 0 playing, 1 paused, 2 stopped, 3 completed, 4 failed.
JNIEXPORT void Java_com_tolmar_mobile_VideoViews_didChange(JNIEnv*, jclass, jint id, jint event) {
    reportTo<JavaVideoView>("VideoViews.didChange", id, [event](JavaVideoView& view) {
        if (event >= 0 && event <= static_cast<jint>(NativeVideoView::Event::Failed)) {
            view.getClient().didChange(static_cast<NativeVideoView::Event>(event));
        }
    });
}

}  // extern "C"
