/*
 * Both a new percentage and a new size end in onSizeChanged, which hands the skin and the filled
 * share to the picture.
 */
#include "engine/ui/LoadingBar.h"

namespace vantor2d::ui {

void LoadingBar::copyFrom(const LoadingBar& other) {
    skin_ = other.skin_;
    percent_ = other.percent_;
    PictureWidget::copyFrom(other);
}

void LoadingBar::loadTexture(const std::string& name, TextureResType type) {
    skin_.load(name, type);
    updateSize();
}

void LoadingBar::setPercent(float percent) {
    // A percentage that is no number fails this comparison and becomes 0.
    percent_ = percent > 0 ? std::min(percent, 100.0f) : 0;
    onSizeChanged();
}

void LoadingBar::onSizeChanged() {
    getPicture().show(skin_);
    getPicture().cover(getContentSize(), percent_ / 100);
}

}  // namespace vantor2d::ui
