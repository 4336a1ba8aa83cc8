/*
 * Shows the image for the button's current look, with a title and a zoom while it is pressed.
 * Loading an image or changing the title's text or font ends in updateSize, while a change of look
 * lays the button out again through onSizeChanged and then zooms its parts. The title is made on
 * first use, so code that reads title_ has to allow for null.
 */
#include "engine/ui/Button.h"

#include "engine/actions/Tweens.h"

namespace vantor2d::ui {
namespace {

constexpr float kZoomSeconds = 0.05f;

}  // namespace

void Button::copyFrom(const Button& other) {
    skins_ = other.skins_;
    zoomScale_ = other.zoomScale_;
    pressedAction_ = other.pressedAction_;
    // Without this test the copy would gain an empty title.
    if (other.title_) {
        needTitle().setStyle(other.title_->getStyle());
        title_->setString(other.title_->getString());
    }
    PictureWidget::copyFrom(other);
}

void Button::loadTexture(Look look, const std::string& name, TextureResType type) {
    skins_[look].load(name, type);
    updateSize();
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type) {
    loadTexture(Look::Normal, normal, type);
    loadTexture(Look::Pressed, pressed, type);
    loadTexture(Look::Disabled, disabled, type);
}

void Button::setCapInsets(const Rect& capInsets) {
    for (const Look look : {Look::Normal, Look::Pressed, Look::Disabled}) setCapInsetsFor(look, capInsets);
}

void Button::setCapInsetsFor(Look look, const Rect& capInsets) {
    skins_[look].capInsets = capInsets;
    updateSize();
}

Label& Button::needTitle() {
    if (!title_) {
        RefPtr<Label> title = Label::create("", "", kDefaultFontSize);
        title->setHorizontalAlignment(TextHAlignment::Center);
        addPart(title, -1);
        title_ = std::move(title);
    }
    return *title_;
}

void Button::setTitleText(const std::string& text) {
    needTitle().setString(text);
    updateSize();
}

void Button::setTitleFontName(const std::string& name) {
    needTitle().setFontName(name);
    updateSize();
}

void Button::setTitleFontSize(float size) {
    needTitle().setFontSize(size);
    updateSize();
}

Color3B Button::getTitleColor() const {
    const Color4B color = title_ ? title_->getTextColor() : LabelStyle().textColor;
    return {color.r, color.g, color.b};
}

void Button::setTitleColor(Color3B color) {
    needTitle().setTextColor({color.r, color.g, color.b, 255});
}

Size Button::getNaturalSize() const {
    const Skin& normal = skins_[Look::Normal];
    // A normal image decides the size even when the title is larger. The pressed and disabled
    // images have no say.
    return normal.texture || !title_ ? normal.getSize() : title_->getContentSize();
}

void Button::onSizeChanged() {
    Picture& picture = getPicture();
    picture.show(skins_, getLook());
    // Read before cover fits the picture to the button.
    const Size own = picture.getContentSize();
    picture.cover(getContentSize());
    // A pressed image may be larger than the normal one, for a halo.
    if (isIgnoreContentAdaptWithSize()) picture.setContentSize(own);
    if (title_) title_->setPosition(picture.getPosition());
}

void Button::onLookChanged() {
    onSizeChanged();
    // Without the pressed action, or outside a running scene, the scale jumps at once.
    zoom(pressedAction_ && isRunning());
}

// Leaving the scene may have cut a zoom short.
void Button::onEnter() {
    zoom(false);
    PictureWidget::onEnter();
}

void Button::zoom(bool animated) {
    // With the default zoom scale a pressed button goes to 1.1. On any other look this is false,
    // which brings the parts back to 1.
    const bool zoomed = getLook() == Look::Pressed && (pressedAction_ || !skins_[Look::Pressed].texture);
    const float scale = zoomed ? 1 + zoomScale_ : 1;
    for (const RefPtr<Node>& part : getParts()) {
        // Ends an earlier zoom, which would go on setting the scale, and with it any other action
        // on the part.
        part->stopAllActions();
        if (animated) {
            part->runAction(makeRef<ScaleTo>(kZoomSeconds, Vec2{scale, scale}));
        } else {
            part->setScale(scale);
        }
    }
}

}  // namespace vantor2d::ui
