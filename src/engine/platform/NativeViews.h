#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Export.h"

// What a host supplies for the web view and the video player. Each widget owns its view and calls it on the frame
// thread.
namespace vantor2d {

class NativeWebView {
public:
    // The widget. Apart from `fetch` these run scripts, which may call the view again.
    class Client {
    public:
        virtual bool shouldStartLoading(const std::string& url) = 0;
        virtual void didFinishLoading(const std::string& url) = 0;
        virtual void didFailLoading(const std::string& url) = 0;
        virtual void didCallScript(const std::string& url) = 0;

        // For a view without a network of its own. `done` gets the address that answered, or nothing on failure.
        // It runs in a later frame, and never after cancelFetch or the widget's death.
        using Fetched = std::function<void(const std::optional<std::string>& url)>;
        virtual void fetch(const std::string& url, Fetched done) = 0;
        virtual void cancelFetch() = 0;

    protected:
        ~Client() = default;
    };

    virtual ~NativeWebView() = default;

    // These report through the client from `update` on, never at once.
    virtual void loadURL(const std::string& url) = 0;
    virtual void loadHTMLString(const std::string& html, const std::string& baseURL) = 0;
    virtual void reload() = 0;
    virtual void goBack() = 0;
    virtual void goForward() = 0;
    virtual void stopLoading() = 0;
    virtual bool canGoBack() const = 0;
    virtual bool canGoForward() const = 0;
    // Of the page that shows; empty before the first.
    virtual std::string getURL() const = 0;

    virtual void setJavascriptInterfaceScheme(const std::string& scheme) = 0;
    // False when the view runs no JavaScript.
    virtual bool evaluateJS(const std::string& source) = 0;
    virtual void setScalesPageToFit(bool scales) = 0;

    // Once a frame, while the widget is in the running scene.
    virtual void update() = 0;
};

// One playing of a file or a URL. It starts with its first `advance`.
class NativeVideo {
public:
    // RGBA8888, rows from the top.
    struct Picture {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> pixels;
    };

    struct Progress {
        std::optional<Picture> picture;  // when another one is due
        bool ended = false;
        std::string error;  // when it cannot go on
    };

    virtual ~NativeVideo() = default;

    virtual Progress advance(float seconds) = 0;
    virtual void setPaused(bool paused) = 0;
    virtual void seekTo(double seconds) = 0;
};

// Without a factory, every page and every video fails to load.
struct NativeViews {
    std::function<std::unique_ptr<NativeWebView>(NativeWebView::Client&)> makeWebView;
    // The location is an absolute path or a URL.
    std::function<std::unique_ptr<NativeVideo>(const std::string& location)> openVideo;
};

KESTAR_API NativeViews& getNativeViews();

}  // namespace vantor2d
