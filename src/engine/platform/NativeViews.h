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

// The part of the surface that a widget covers, in surface pixels from the top left, and whether it shows there.
struct ViewPlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool shown = false;

    constexpr bool operator==(const ViewPlacement&) const = default;
};

// A view that the host draws over the game's surface, where its widget tells it.
class NativeView {
public:
    virtual ~NativeView() = default;

    // After each change, and hidden once the widget no longer shows. A view that the game draws itself ignores it.
    virtual void place(const ViewPlacement& /*placement*/) {}
};

class NativeWebView : public NativeView {
public:
    // The widget. Apart from `fetch` these run scripts, which may call the view again or drop the widget.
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

// A player that the host draws itself, for the whole life of its widget. The host's player tells what happens to
// the video; the widget only passes that on.
class NativeVideoView : public NativeView {
public:
    enum class Event : int { Playing = 0, Paused = 1, Stopped = 2, Completed = 3, Failed = 4 };

    // The widget. Its method runs a script, which may call the view again or drop the widget.
    class Client {
    public:
        virtual void didChange(Event event) = 0;

    protected:
        ~Client() = default;
    };

    // Both end what is playing, without an event. False when the view did not take the video.
    virtual bool setFileName(const std::string& path) = 0;  // absolute
    virtual bool setURL(const std::string& url) = 0;
    // Starts from the beginning, or goes on after a pause.
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual void stop() = 0;
    virtual void seekTo(float seconds) = 0;
    virtual bool isPlaying() const = 0;
    virtual void setKeepAspectRatio(bool keeps) = 0;
    virtual void setFullScreen(bool fullScreen) = 0;
};

// Without a factory, every page and every video fails to load. A host that plays videos in views of its own gives
// `makeVideoView`, and `openVideo` is not asked.
struct NativeViews {
    std::function<std::unique_ptr<NativeWebView>(NativeWebView::Client&)> makeWebView;
    // The location is an absolute path or a URL.
    std::function<std::unique_ptr<NativeVideo>(const std::string& location)> openVideo;
    std::function<std::unique_ptr<NativeVideoView>(NativeVideoView::Client&)> makeVideoView;
};

KESTAR_API NativeViews& getNativeViews();

}  // namespace vantor2d
