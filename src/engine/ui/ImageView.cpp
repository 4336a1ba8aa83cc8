/*
 * Setters change the skin and call updateSize, while onSizeChanged hands the skin to the picture
 * and fits it to the content size, so the picture is not touched by the setters themselves.
 */
#include "engine/ui/ImageView.h"

namespace vantor2d::ui {

void ImageView::copyFrom(const ImageView& other) {
    skin_ = other.skin_;
    PictureWidget::copyFrom(other);
}

void ImageView::loadTexture(const std::string& name, TextureResType type) {
    skin_.load(name, type);
    updateSize();
}

void ImageView::setTextureRect(const Rect& rect) {
    skin_.geometry = FrameGeometry::plain(rect);
    updateSize();
}

void ImageView::setCapInsets(const Rect& capInsets) {
    skin_.capInsets = capInsets;
    updateSize();
}

void ImageView::onSizeChanged() {
    getPicture().show(skin_);
    getPicture().cover(getContentSize());
}

}  // namespace vantor2d::ui
