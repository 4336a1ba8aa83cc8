/*
 * Keeps one textured quad in step with a picture, a tint and a content size. Pictures set by file,
 * frame, name or rectangle pass through setPicture, which takes the texture, works out the texture
 * coordinates and sets the content size, and that lays out the corners. The quad is thus ready
 * before draw, which only hands it over with the material. For a sprite in a batch node, changes
 * of the quad also mark it dirty, and adding or removing children tells the batch.
 */
#include "engine/sprites/Sprite.h"

#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Renderer.h"
#include "engine/sprites/AnimationCache.h"
#include "engine/sprites/SpriteBatchNode.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/sprites/TextureCache.h"

namespace vantor2d {
namespace {

// The weights add up to 1, so white stays white, while pure green becomes a grey of 0.7152. Alpha
// comes straight from the texture.
constexpr const char* kGrayShader = R"(
#ifdef GL_ES
precision mediump float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D VX_Texture0;

void main() {
    vec4 c = texture2D(VX_Texture0, v_texCoord);
    gl_FragColor = vec4(vec3(0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b), c.w);
}
)";

}  // namespace

Sprite::Sprite() {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    // prefetchForVisit fetches both members as one run of bytes from material_, so there must be
    // no gap between them.
    static_assert(offsetof(Sprite, quad_) == offsetof(Sprite, material_) + sizeof material_);
#pragma GCC diagnostic pop
    Node::setAnchorPoint({0.5f, 0.5f});
    Sprite::updateColor();
}

RefPtr<Sprite> Sprite::create(const std::string& filename) {
    auto sprite = makeRef<Sprite>();
    return sprite->setTexture(filename) ? sprite : nullptr;
}

RefPtr<Sprite> Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return nullptr;
    auto sprite = makeRef<Sprite>();
    sprite->setSpriteFrame(frame);
    return sprite;
}

RefPtr<Sprite> Sprite::createWithSpriteFrameName(const std::string& name) {
    auto sprite = makeRef<Sprite>();
    return sprite->setSpriteFrame(name) ? sprite : nullptr;
}

RefPtr<Sprite> Sprite::createWithTexture(Texture2D* texture) {
    auto sprite = makeRef<Sprite>();
    sprite->setTexture(texture);
    return sprite;
}

void Sprite::setTexture(Texture2D* texture) {
    // A rectangle without size would show nothing of the texture, so the whole of it is taken.
    // Otherwise rectangle, content size and corners stay, and only the texture coordinates are
    // worked out anew.
    if (texture && geometry_.rect.size == Size{}) return setPicture(texture, FrameGeometry::whole(texture));
    if (texture_ == texture) return;
    useTexture(texture);
    frame_.reset();
    setTextureCoords(geometry_.rect);
}

bool Sprite::setTexture(const std::string& filename) {
    Texture2D* texture = filename.empty() ? nullptr : TextureCache::getInstance().addImage(filename);
    setPicture(texture, FrameGeometry::whole(texture));
    return texture != nullptr;
}

void Sprite::useTexture(Texture2D* texture) {
    // A blend function set by hand survives a new picture from the same texture.
    if (texture_ == texture) return;
    texture_ = texture;
    material_.texture = texture;
    updateBlendFunc();
}

void Sprite::setPicture(Texture2D* texture, const FrameGeometry& geometry) {
    useTexture(texture);
    // The geometry goes first, because the two calls below read its rotation and original size.
    geometry_ = geometry;
    frame_.reset();
    setTextureCoords(geometry_.rect);
    setContentSize(geometry_.originalSize);
}

SpriteFrame* Sprite::getSpriteFrame() {
    // A frame that no longer matches the picture is replaced rather than altered, since others may
    // hold it.
    if (!frame_ || frame_->getGeometry() != geometry_ || texture_ != frame_->getTexture()) {
        frame_ = makeRef<SpriteFrame>(getTexture(), geometry_);
    }
    return frame_.get();
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    // setPicture lets go of frame_, which may be the last holder of this very frame.
    RefPtr<SpriteFrame> held = frame;
    setPicture(frame->getTexture(), frame->getGeometry());
    frame_ = std::move(held);
}

bool Sprite::setSpriteFrame(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    if (!frame) log("No sprite frame is named %s", name.c_str());
    setSpriteFrame(frame);
    return frame != nullptr;
}

void Sprite::setDisplayFrameWithAnimationName(const std::string& name, int index) {
    const Animation* animation = AnimationCache::getInstance().getAnimation(name);
    if (!animation) throw std::out_of_range("no animation has that name");
    if (index < 0 || index >= std::ssize(animation->getFrames()))
        throw std::out_of_range("the animation has no such frame");
    setSpriteFrame(animation->getFrames()[index]->getSpriteFrame());
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, Size untrimmedSize) {
    setPicture(getTexture(), {rect, rotated, {}, untrimmedSize});
}

void Sprite::setFlippedX(bool flipped) {
    if (std::exchange(flippedX_, flipped) == flipped) return;
    setTextureCoords(geometry_.rect);
    // The offset of a trimmed picture is mirrored as well, so the corners move too.
    layOutQuad();
}

void Sprite::setFlippedY(bool flipped) {
    if (std::exchange(flippedY_, flipped) == flipped) return;
    setTextureCoords(geometry_.rect);
    layOutQuad();
}

void Sprite::setContentSize(Size size) {
    Node::setContentSize(size);
    layOutQuad();
}

void Sprite::layOutQuad() {
    const Size content = getContentSize();
    const Size original = geometry_.originalSize;
    // An original 100 wide in a content size of 200 stretches by 2, so a trimmed part 40 wide is
    // drawn 80 wide. An original size of zero cannot be divided by, so nothing stretches then.
    const float stretchX = original.width != 0 ? content.width / original.width : 1;
    const float stretchY = original.height != 0 ? content.height / original.height : 1;

    FrameGeometry shown = geometry_;
    if (flippedX_) shown.offset.x = -shown.offset.x;
    if (flippedY_) shown.offset.y = -shown.offset.y;
    const Vec2 origin = shown.getTrimmedOrigin();
    setVertexRect({{origin.x * stretchX, origin.y * stretchY},
                   {shown.rect.size.width * stretchX, shown.rect.size.height * stretchY}});
}

// Where the quad lies is where the sprite draws.
void Sprite::setVertexRect(const Rect& rect) {
    vertexRect_ = rect;
    quad_.tl.vertices = {rect.getMinX(), rect.getMaxY()};
    quad_.bl.vertices = {rect.getMinX(), rect.getMinY()};
    quad_.tr.vertices = {rect.getMaxX(), rect.getMaxY()};
    quad_.br.vertices = {rect.getMaxX(), rect.getMinY()};
    markQuadChanged();
    reportChange();
}

void Sprite::setTextureCoords(const Rect& rect) {
    const FrameGeometry source{rect, geometry_.rotated};
    // Flipped, the left corners read the right edge of the picture and the right corners the left
    // one.
    const float left = flippedX_ ? 1 : 0;
    const float bottom = flippedY_ ? 1 : 0;
    quad_.tl.texCoords = source.getTexCoords(texture_.get(), {left, 1 - bottom});
    quad_.bl.texCoords = source.getTexCoords(texture_.get(), {left, bottom});
    quad_.tr.texCoords = source.getTexCoords(texture_.get(), {1 - left, 1 - bottom});
    quad_.br.texCoords = source.getTexCoords(texture_.get(), {1 - left, bottom});
    markQuadChanged();
}

void Sprite::updateColor() {
    const Color3B tint = getDisplayedColor();
    const uint8_t opacity = getDisplayedOpacity();
    const unsigned scale = opacityModifyRGB_ ? opacity : 255;
    // Adding 127 rounds to the nearest: 201 at opacity 128 gives 25855 / 255 = 101, where plain
    // division gives 100. A scale of 255 leaves the channel as it is.
    const auto scaled = [scale](uint8_t channel) { return static_cast<uint8_t>((channel * scale + 127) / 255); };
    const Color4B color{scaled(tint.r), scaled(tint.g), scaled(tint.b), opacity};
    quad_.tl.colors = quad_.bl.colors = quad_.tr.colors = quad_.br.colors = color;
    markQuadChanged();
}

void Sprite::updateBlendFunc() {
    const bool premultiplied = texture_ && texture_->hasPremultipliedAlpha();
    material_.blend = premultiplied ? kBlendPremultiplied : kBlendStraightAlpha;
    // Colours already multiplied by alpha need the tint multiplied by opacity too. This also
    // recolours the quad.
    setOpacityModifyRGB(premultiplied);
}

void Sprite::setOpacityModifyRGB(bool modify) {
    opacityModifyRGB_ = modify;
    updateColor();
}

GLProgram* Sprite::getGrayProgram() {
    // Made at the first call and the same from then on, so comparing pointers tells whether a
    // sprite is grey.
    static GLProgram* const program = GLProgram::withFragmentShader(kGrayShader);
    return program;
}

void Sprite::draw(Renderer& renderer, const Mat4& transform) {
    // The quad's left and right edges meet where the vertex rectangle has no width. Asking the quad spares a draw the
    // line that the rectangle lies on.
    if (quad_.tl.vertices.x != quad_.tr.vertices.x) renderer.drawQuadIfInView(material_, quad_, transform);
}

SpriteBatchNode* Sprite::getBatchNode() const {
    return batch_.get();
}

void Sprite::setBatchNode(SpriteBatchNode* batch) {
    batch_ = batch;
    atlas_ = batch ? batch->getTextureAtlas() : nullptr;
}

RefPtr<SpriteBatchNode> Sprite::getHoldingBatch() const {
    SpriteBatchNode* batch = getBatchNode();
    // setBatchNode can be called with any batch, so the batch itself is asked.
    return batch && batch->contains(this) ? batch : nullptr;
}

void Sprite::addChild(Node* child, int zOrder, int tag) {
    if (const auto batch = getHoldingBatch()) batch->checkCanDraw(child);
    // Handlers run by Node::addChild may release either node; these references keep both alive.
    const RefPtr<Node> self = this;
    const RefPtr<Node> held = child;
    Node::addChild(child, zOrder, tag);
    // The child's handlers may have moved either of them.
    const auto batch = getHoldingBatch();
    if (batch && child->getParent() == this) batch->appendChild(refCast<Sprite>(child));
}

void Sprite::removeChild(Node* child, bool cleanup) {
    const RefPtr<Node> held = child;
    const auto batch = getHoldingBatch();
    // The child leaves the atlas first, while its parent link still shows that it belongs here.
    if (batch && child && child->getParent() == this) batch->removeSpriteFromAtlas(refCast<Sprite>(child));
    Node::removeChild(child, cleanup);
}

void Sprite::setReorderChildDirtyRecursively() {
    if (SpriteBatchNode* batch = getBatchNode()) batch->reorderBatch(true);
}

void Sprite::setDirtyRecursively(bool dirty) {
    dirty_ = dirty;
    for (const auto& child : getChildren()) {
        // Children that are no sprites are passed over with everything below them.
        if (auto* sprite = refCast<Sprite>(child.get())) sprite->setDirtyRecursively(dirty);
    }
}

}  // namespace vantor2d
