/*
 * Lets a finger set a percentage along a bar. Touches pass through follow to setPercent, and
 * onSizeChanged then lays out the pictures: the inherited one as the bar, the filling over its
 * left share and the ball where the filling ends.
 */
#include "engine/ui/Slider.h"

namespace vantor2d::ui {

Slider::Slider() {
    addPart(progress_, -1);
    addPart(ball_, -1);
    setTouchEnabled(true);
}

void Slider::copyFrom(const Slider& other) {
    barSkin_ = other.barSkin_;
    progressSkin_ = other.progressSkin_;
    ballSkins_ = other.ballSkins_;
    percent_ = other.percent_;
    zoomScale_ = other.zoomScale_;
    PictureWidget::copyFrom(other);
}

void Slider::loadBarTexture(const std::string& name, TextureResType type) {
    barSkin_.load(name, type);
    updateSize();
}

void Slider::loadProgressBarTexture(const std::string& name, TextureResType type) {
    progressSkin_.load(name, type);
    updateSize();
}

void Slider::loadSlidBallTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                                  TextureResType type) {
    ballSkins_[Look::Normal].load(normal, type);
    ballSkins_[Look::Pressed].load(pressed, type);
    ballSkins_[Look::Disabled].load(disabled, type);
    updateSize();
}

void Slider::setPercent(int percent) {
    percent_ = std::clamp(percent, 0, 100);
    onSizeChanged();
}

void Slider::onSizeChanged() {
    const Size size = getContentSize();
    const float share = static_cast<float>(percent_) / 100;
    getPicture().show(barSkin_);
    getPicture().cover(size);

    // A filling that is thinner than its bar stays so.
    const float barHeight = barSkin_.getSize().height;
    // A progress skin 10 high on a bar skin 20 high takes half of the widget's height. Without a
    // bar height to compare with, it takes all of it.
    const float thickness = barHeight > 0 ? progressSkin_.getSize().height / barHeight : 1;
    progress_->show(progressSkin_);
    progress_->setScale9Enabled(isScale9Enabled());
    progress_->cover({size.width, size.height * thickness}, share);
    // cover placed the filling at half its own height, so a thinner one has to be moved to the
    // middle of the bar.
    progress_->setPositionY(size.height / 2);

    ball_->show(ballSkins_, getLook());
    ball_->setPosition({size.width * share, size.height / 2});
    // The ball grows only when no pressed image is there to show the press.
    ball_->setScale(getLook() == Look::Pressed && !ballSkins_[Look::Pressed].texture ? 1 + zoomScale_ : 1);
}

bool Slider::hitTest(Vec2 point) const {
    // The ball can stick out of the widget, as at 0 or 100 percent, and can be grabbed there too.
    return Widget::hitTest(point) ||
           (ball_->getTexture() && ball_->getBoundingBox().containsPoint(convertToNodeSpace(point)));
}

bool Slider::onTouchBegan(Touch* touch) {
    if (!Widget::onTouchBegan(touch)) return false;
    follow(*touch);
    return true;
}

void Slider::onTouchMoved(Touch* touch) {
    Widget::onTouchMoved(touch);
    follow(*touch);
}

void Slider::follow(const Touch& touch) {
    if (!isPressed() || !isEnabled()) return;
    // A touch at x 50 on a slider 200 wide gives 25. One beyond either end is brought back to 0 or
    // 100 by setPercent. The listener is called even if the percentage stays the same.
    setPercent(saturate<int>(std::round(100 * convertToNodeSpace(touch.getLocation()).x / getContentSize().width)));
    notify(callback_);
}

}  // namespace vantor2d::ui
