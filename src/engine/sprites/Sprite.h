#pragma once

#include <cstddef>
#include <string>

#include "engine/render/Material.h"
#include "engine/scene/Node.h"
#include "engine/scene/Protocols.h"
#include "engine/sprites/SpriteFrame.h"
#include "engine/sprites/TextureAtlas.h"

namespace vantor2d {

class SpriteBatchNode;

// A node that draws one textured quad, anchored at its centre. Each new picture sets the content size to the picture's
// untrimmed size; another content size stretches the picture. Without a texture it paints its rectangle in its colour.
class Sprite : public Node, public TextureProtocol {
public:
    Sprite();

    // Null when the file does not load or the frame is missing.
    static RefPtr<Sprite> create(const std::string& filename);
    static RefPtr<Sprite> createWithSpriteFrame(SpriteFrame* frame);
    static RefPtr<Sprite> createWithSpriteFrameName(const std::string& name);
    static RefPtr<Sprite> createWithTexture(Texture2D* texture);

    std::string getDescription() const override { return "Sprite"; }

    // The picture

    Texture2D* getTexture() const override { return texture_.get(); }
    // Keeps the texture rectangle; a sprite that has none shows the whole texture.
    void setTexture(Texture2D* texture) override;
    // Shows the whole file. When it does not load, the sprite is left empty and the answer is false.
    bool setTexture(const std::string& filename);
    void setPicture(Texture2D* texture, const FrameGeometry& geometry);
    const FrameGeometry& getGeometry() const { return geometry_; }

    // The frame last set, or one made of the present picture. The sprite holds it until its picture changes.
    SpriteFrame* getSpriteFrame();
    void setSpriteFrame(SpriteFrame* frame);
    // A name that the frame cache lacks is logged, changes nothing and answers false.
    bool setSpriteFrame(const std::string& name);
    // Throws std::out_of_range when the animation cache has no such animation or frame.
    void setDisplayFrameWithAnimationName(const std::string& name, int index);

    const Rect& getTextureRect() const { return geometry_.rect; }
    bool isTextureRectRotated() const { return geometry_.rotated; }
    void setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }
    void setTextureRect(const Rect& rect, bool rotated, Size untrimmedSize);

    bool isFlippedX() const { return flippedX_; }
    void setFlippedX(bool flipped);
    bool isFlippedY() const { return flippedY_; }
    void setFlippedY(bool flipped);

    // In the sprite's own coordinates.
    const V3F_C4B_T2F_Quad& getQuad() const { return quad_; }
    Vec2 getOffsetPosition() const { return vertexRect_.origin; }
    // Moves the quad's corners, until the picture, its flips or the content size next change.
    void setVertexRect(const Rect& rect);
    void setContentSize(Size size) override;

    // Painting. A new texture chooses the blend function and whether opacity scales the colour.

    BlendFunc getBlendFunc() const override { return material_.blend; }
    void setBlendFunc(BlendFunc blend) override { material_.blend = blend; }
    bool isOpacityModifyRGB() const override { return opacityModifyRGB_; }
    void setOpacityModifyRGB(bool modify) override;
    // Null is the standard program.
    void setGLProgram(GLProgram* program) { material_.program = program; }
    // Shows the texture's luminance, and ignores tint and opacity.
    static GLProgram* getGrayProgram();
    const Material& getMaterial() const { return material_; }

    void draw(Renderer& renderer, const Mat4& transform) override;
    void prefetchForVisit() const override {
        Node::prefetchForVisit();
        prefetchBytes<sizeof material_ + sizeof quad_>(&material_);
    }

    // Where a batch node has put the sprite. The batch keeps its own record, so wrong values here harm nothing.

    SpriteBatchNode* getBatchNode() const;
    // Also points the sprite at the batch node's atlas.
    void setBatchNode(SpriteBatchNode* batch);
    TextureAtlas* getTextureAtlas() const { return atlas_.get(); }
    void setTextureAtlas(TextureAtlas* atlas) { atlas_ = atlas; }
    size_t getAtlasIndex() const { return atlasIndex_; }
    void setAtlasIndex(size_t index) { atlasIndex_ = index; }
    // Set when the quad of a batched sprite changes, and cleared when the batch next draws it.
    bool isDirty() const { return dirty_; }
    void setDirty(bool dirty) { dirty_ = dirty; }

    // Within a batch, children join and leave it with their parent.
    using Node::addChild;
    void addChild(Node* child, int zOrder, int tag) override;
    void removeChild(Node* child, bool cleanup = true) override;

protected:
    void updateColor() override;
    void onChildReordered() override { setReorderChildDirtyRecursively(); }
    void updateBlendFunc();
    // Changes only the quad's texture coordinates.
    void setTextureCoords(const Rect& rect);
    void setReorderChildDirtyRecursively();
    void setDirtyRecursively(bool dirty);

private:
    void useTexture(Texture2D* texture);
    void layOutQuad();
    void markQuadChanged() { dirty_ = dirty_ || batch_; }
    RefPtr<SpriteBatchNode> getHoldingBatch() const;

    // What a draw reads lies together.
    Material material_;
    V3F_C4B_T2F_Quad quad_;

    Rect vertexRect_;
    RefPtr<Texture2D> texture_;
    RefPtr<SpriteFrame> frame_;
    FrameGeometry geometry_;
    bool flippedX_ = false;
    bool flippedY_ = false;
    bool opacityModifyRGB_ = false;
    bool dirty_ = false;

    WeakPtr<SpriteBatchNode> batch_;
    WeakPtr<TextureAtlas> atlas_;
    size_t atlasIndex_ = 0;
};

}  // namespace vantor2d
