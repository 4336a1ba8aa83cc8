#include "engine/views/VideoPlayer.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace vantor2d::ui {

VideoPlayer::VideoPlayer() {
    if (const auto& make = getNativeViews().makeVideoView) view_ = make(*this);
    addPart(clock_);
}

void VideoPlayer::setSource(const std::string& source, bool isURL) {
    source_ = source;
    sourceIsURL_ = isURL;
    // A source that the view does not have does not end what it plays on its own.
    if (view_) {
        const bool hadSource = sourceIsGiven_;
        if (!giveSource() && hadSource) view_->stop();
    }
    start_ = 0;
    video_.reset();
    picture_.reset();
}

void VideoPlayer::play() {
    if (view_) return playInView();
    if (video_) return resumePlayback();
    const std::string location = locate();
    if (location.empty()) return fail("there is no such file");
    if (const auto& open = getNativeViews().openVideo) video_ = open(location);
    if (!video_) return fail("this host plays no video");
    if (start_ > 0) video_->seekTo(std::exchange(start_, 0));
    paused_ = false;
    notify(callback_, EventType::Playing);
}

std::string VideoPlayer::locate() const {
    return sourceIsURL_ ? source_ : FileUtils::getInstance().fullPathForFilename(source_);
}

// A file that is missing now may be there by the time it is played.
bool VideoPlayer::giveSource() {
    const std::string location = locate();
    sourceIsGiven_ = !location.empty() && (sourceIsURL_ ? view_->setURL(location) : view_->setFileName(location));
    return sourceIsGiven_;
}

void VideoPlayer::playInView() {
    if (!sourceIsGiven_ && !giveSource()) {
        return fail(locate().empty() ? "there is no such file" : "the player did not take it");
    }
    view_->play();
}

// Without a source the view plays nothing, and what it still tells is about the video that went.
void VideoPlayer::didChange(NativeVideoView::Event event) {
    if (sourceIsGiven_) notify(callback_, static_cast<EventType>(event));
}

void VideoPlayer::pausePlayback() {
    if (view_) return view_->pause();
    if (!isPlaying()) return;
    video_->setPaused(paused_ = true);
    notify(callback_, EventType::Paused);
}

void VideoPlayer::resumePlayback() {
    if (view_) return view_->resume();
    if (!video_ || !paused_) return;
    video_->setPaused(paused_ = false);
    notify(callback_, EventType::Playing);
}

void VideoPlayer::stop() {
    if (view_) return view_->stop();
    if (!video_) return;
    video_.reset();
    picture_.reset();
    notify(callback_, EventType::Stopped);
}

void VideoPlayer::seekTo(float seconds) {
    constexpr float kLongest = 1e7;
    seconds = seconds > 0 ? std::min(seconds, kLongest) : 0;
    if (view_) {
        view_->seekTo(seconds);
    } else if (video_) {
        video_->seekTo(seconds);
    } else {
        start_ = seconds;
    }
}

void VideoPlayer::setKeepAspectRatioEnabled(bool enabled) {
    keepsAspectRatio_ = enabled;
    if (view_) view_->setKeepAspectRatio(enabled);
}

void VideoPlayer::setFullScreenEnabled(bool enabled) {
    fullScreen_ = enabled;
    reportChange();
    if (view_) view_->setFullScreen(enabled);
}

void VideoPlayer::fail(const std::string& reason) {
    // What follows a question mark may be a secret.
    log("The video %s does not play: %s", source_.substr(0, source_.find('?')).c_str(), reason.c_str());
    video_.reset();
    notify(callback_, EventType::Error);
}

void VideoPlayer::onEnter() {
    clock_->schedule([this](float seconds) { advance(seconds); }, 0, UINT32_MAX, 0, "play");
    Widget::onEnter();
}

void VideoPlayer::onExit() {
    if (view_) placer_.hide(*view_);
    Widget::onExit();
}

// A paused video is asked too, so that a seek shows its picture. Full screen, the player covers the screen wherever
// the widget has moved to, which is a change in where it draws each frame.
void VideoPlayer::advance(float seconds) {
    if (fullScreen_) reportChange();
    if (view_) placer_.checkDrawn(*view_);
    if (!video_) return;
    const NativeVideo::Progress progress = video_->advance(paused_ ? 0 : seconds);
    if (progress.picture) show(*progress.picture);
    if (!progress.error.empty()) return fail(progress.error);
    if (!progress.ended || paused_) return;
    video_.reset();
    notify(callback_, EventType::Completed);
}

void VideoPlayer::show(const NativeVideo::Picture& picture) {
    const Size size{static_cast<float>(picture.width), static_cast<float>(picture.height)};
    if (picture_ && picture_->getContentSize() == size) {
        picture_->updateWithData(picture.pixels, 0, 0, picture.width, picture.height);
    } else {
        picture_ = makeRef<Texture2D>();
        picture_->initWithData(picture.pixels, PixelFormat::RGBA8888, picture.width, picture.height, size);
    }
}

void VideoPlayer::draw(Renderer& renderer, const Mat4& transform) {
    const Director& director = Director::getInstance();
    const Mat4& placement = fullScreen_ ? kIdentity : transform;
    Rect area = fullScreen_ ? Rect{director.getVisibleOrigin(), director.getVisibleSize()} : Rect{{}, getContentSize()};
    renderer.drawSolidRect(area, {0, 0, 0, getDisplayedOpacity()}, placement);
    if (view_) placer_.drawn(*view_, renderer, getContentSize(), transform);
    if (!picture_) return;

    if (keepsAspectRatio_) {
        const Size natural = picture_->getContentSize();
        const Size size = natural * std::min(area.size.width / natural.width, area.size.height / natural.height);
        area = {{area.getMidX() - size.width / 2, area.getMidY() - size.height / 2}, size};
    }
    renderer.drawQuad({picture_.get()}, makeQuad(area, {255, 255, 255, getDisplayedOpacity()}), placement);
}

}  // namespace vantor2d::ui
