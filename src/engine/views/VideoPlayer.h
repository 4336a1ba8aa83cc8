#pragma once

#include "engine/platform/NativeViews.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Widget.h"
#include "engine/views/ViewPlacer.h"

namespace vantor2d::ui {

// A widget that plays a video through the host, on black. Time passes for it while it is in the running scene.
// A host that has a player view of its own plays it there, and that view's events are the widget's.
class VideoPlayer : public Widget, private NativeVideoView::Client {
public:
    enum class EventType : int { Playing = 0, Paused = 1, Stopped = 2, Completed = 3, Error = 4 };
    using Callback = std::function<void(Widget*, EventType)>;

    VideoPlayer();
    std::string getDescription() const override { return "VideoPlayer"; }

    // Both end what is playing, without an event.
    void setFileName(const std::string& name) { setSource(name, false); }
    void setURL(const std::string& url) { setSource(url, true); }

    // Starts from the beginning, or goes on after a pause.
    void play();
    void pausePlayback();
    void resumePlayback();
    void stop();
    // Before `play`, it says where to start.
    void seekTo(float seconds);
    bool isPlaying() const { return view_ ? sourceIsGiven_ && view_->isPlaying() : video_ && !paused_; }

    bool isKeepAspectRatioEnabled() const { return keepsAspectRatio_; }
    void setKeepAspectRatioEnabled(bool enabled);
    bool isFullScreenEnabled() const { return fullScreen_; }
    void setFullScreenEnabled(bool enabled);

    // Replaces the one before.
    void addEventListener(Callback callback) { callback_ = std::move(callback); }

    void onEnter() override;
    void onExit() override;
    void draw(Renderer& renderer, const Mat4& transform) override;

protected:
    RefPtr<Widget> cloneAlone() const override { return copyOf(*this); }

private:
    void setSource(const std::string& source, bool isURL);
    void advance(float seconds);
    void show(const NativeVideo::Picture& picture);
    // The URL, or the file's full path; empty for a file that is not there.
    std::string locate() const;
    // False when there is no such file, or the view did not take it.
    bool giveSource();
    void playInView();
    void fail(const std::string& reason);
    void didChange(NativeVideoView::Event event) override;

    std::string source_;
    bool sourceIsURL_ = false;
    // The host's view has it.
    bool sourceIsGiven_ = false;
    float start_ = 0;
    std::unique_ptr<NativeVideo> video_;
    bool paused_ = false;
    RefPtr<Texture2D> picture_;
    // Keeps the time, where a script that unschedules this node's callbacks does not stop it.
    RefPtr<Node> clock_ = makeRef<Node>();
    bool keepsAspectRatio_ = false;
    bool fullScreen_ = false;
    Callback callback_;
    std::unique_ptr<NativeVideoView> view_;
    ViewPlacer placer_;
};

}  // namespace vantor2d::ui
