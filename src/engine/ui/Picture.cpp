/*
 * Loads skins from image files or sprite frames and shows them in a sprite that can be filled from
 * the left. A nine-slice picture is filled by narrowing its content size, while any other keeps
 * its size and has its quad cut as it is drawn. The widget at the end owns one such picture and
 * ties nine-slice drawing to the choice between natural and requested size.
 */
#include "engine/ui/Picture.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/sprites/TextureCache.h"

namespace vantor2d::ui {
namespace {

// Draws the right end of an edge towards its left end, until only `kept` of the edge is left.
void shorten(const V3F_C4B_T2F& left, V3F_C4B_T2F& right, float kept) {
    right.vertices.x = std::lerp(left.vertices.x, right.vertices.x, kept);
    right.texCoords = {std::lerp(left.texCoords.u, right.texCoords.u, kept),
                       std::lerp(left.texCoords.v, right.texCoords.v, kept)};
}

}  // namespace

void Skin::load(const std::string& name, TextureResType type) {
    // Cleared first, so that an empty name or an unknown frame leaves nothing of the earlier
    // image. The cap insets stay.
    texture.reset();
    geometry = {};
    if (name.empty()) return;

    if (type != TextureResType::Plist) {
        texture = TextureCache::getInstance().addImage(name);
        geometry = FrameGeometry::whole(texture.get());
    } else if (const SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name)) {
        texture = frame->getTexture();
        geometry = frame->getGeometry();
    } else {
        log("No sprite frame is named %s", name.c_str());
    }
}

void Picture::show(const Skin& skin) {
    setPicture(skin.texture.get(), skin.geometry);
    setCapInsets(skin.capInsets);
}

void Picture::show(const SkinSet& skins, Widget::Look look) {
    const bool missing = !skins[look].texture;
    show(skins[missing ? Widget::Look::Normal : look]);
    // Only a change touches the state, which a script may have set too.
    const bool standsIn = missing && look == Widget::Look::Disabled;
    if (std::exchange(standsInForDisabled_, standsIn) != standsIn) setState(standsIn ? State::Gray : State::Normal);
}

void Picture::cover(Size size, float share) {
    share_ = share;
    // At a share of 0.25, a nine-slice picture for a widget 200 wide becomes 50 wide and is placed
    // at x 25.
    if (isScale9Enabled()) size.width *= share;
    setContentSize(size);
    setPosition({size.width / 2, size.height / 2});
}

void Picture::draw(Renderer& renderer, const Mat4& transform) {
    if (!getTexture() || share_ <= 0) return;
    if (share_ >= 1 || isScale9Enabled()) return Scale9Sprite::draw(renderer, transform);

    V3F_C4B_T2F_Quad quad = getQuad();
    // The quad need not span the whole content, so the share is converted into one of the quad.
    // With content 100 wide, a quad from 10 to 90 and a share of 0.5, (50 - 10) / 80 keeps half of
    // the quad.
    const float kept =
        (getContentSize().width * share_ - quad.bl.vertices.x) / (quad.br.vertices.x - quad.bl.vertices.x);
    // Put this way round, the test also turns away a quotient that is no number.
    if (!(kept > 0)) return;
    shorten(quad.tl, quad.tr, std::min(kept, 1.0f));
    shorten(quad.bl, quad.br, std::min(kept, 1.0f));
    renderer.drawQuad(getMaterial(), quad, transform);
}

PictureWidget::PictureWidget() {
    addPart(picture_, -1);
}

void PictureWidget::copyFrom(const PictureWidget& other) {
    // Set on the picture itself, because the widget's own setter would also change how its size is
    // chosen.
    picture_->setScale9Enabled(other.isScale9Enabled());
    tookNaturalSize_ = other.tookNaturalSize_;
    Widget::copyFrom(other);
    picture_->setState(other.picture_->getState());
}

void PictureWidget::setScale9Enabled(bool enabled) {
    if (enabled == isScale9Enabled()) return;
    picture_->setScale9Enabled(enabled);
    // Remembered as nine-slice drawing goes on, so that turning it off brings the earlier choice
    // back.
    if (enabled) tookNaturalSize_ = isIgnoreContentAdaptWithSize();
    ignoreContentAdaptWithSize(!enabled && tookNaturalSize_);
}

}  // namespace vantor2d::ui
