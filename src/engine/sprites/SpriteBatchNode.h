#pragma once

#include <vector>

#include "engine/sprites/Sprite.h"

namespace vantor2d {

// Draws the sprites below it, which share its texture, from one atlas in one call. Each quad of the atlas belongs to a
// sprite, which the batch holds and copies anew every frame, or is loose and stays as it was put there.
// An index out of range throws std::out_of_range; a null sprite does nothing.
class SpriteBatchNode : public Node, public TextureProtocol {
public:
    static constexpr size_t kDefaultCapacity = 32;

    SpriteBatchNode();
    // Starts the atlas afresh. False when there is no texture or the capacity is absurd.
    bool initWithTexture(Texture2D* texture, size_t capacity = kDefaultCapacity);

    std::string getDescription() const override { return "SpriteBatchNode"; }

    Texture2D* getTexture() const override { return atlas_->getTexture(); }
    void setTexture(Texture2D* texture) override;
    BlendFunc getBlendFunc() const override { return blend_; }
    void setBlendFunc(BlendFunc blend) override { blend_ = blend; }

    // Never null.
    TextureAtlas* getTextureAtlas() const { return atlas_.get(); }
    void setTextureAtlas(TextureAtlas* atlas);
    void increaseAtlasCapacity();

    // Throws std::invalid_argument unless the node and all below it are sprites of the batch's texture.
    void checkCanDraw(Node* node) const;
    using Node::addChild;
    void addChild(Node* child, int zOrder, int tag) override;
    void removeChild(Node* child, bool cleanup = true) override;
    // Loose quads go too.
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void removeChildAtIndex(size_t atlasIndex, bool cleanup);

    // These give quads to a sprite and those below it, and take them away, without changing the tree.
    void appendChild(Sprite* sprite);
    void removeSpriteFromAtlas(Sprite* sprite);
    bool contains(const Sprite* sprite) const { return findSlot(sprite) < slots_.size(); }
    // In atlas order.
    std::vector<Sprite*> getDescendants() const;

    // Says whether the next draw puts the quads into the tree's drawing order.
    void reorderBatch(bool reorder) { reorder_ = reorder; }
    // Numbers a sprite and those below it in drawing order, and answers the next free index.
    size_t rebuildIndexInOrder(Sprite* sprite, size_t index);
    static size_t highestAtlasIndexInChild(Sprite* sprite);
    static size_t lowestAtlasIndexInChild(Sprite* sprite);
    // Where the sprite's quads would start if it had that z order.
    size_t atlasIndexForChild(Sprite* sprite, int zOrder);

    void draw(Renderer& renderer, const Mat4& transform) override;

protected:
    void visitContent(Renderer& renderer, const Mat4& transform) override { drawIfSeen(renderer, transform); }
    void onChildReordered() override { reorder_ = true; }

    // The sprite as it stands now becomes a loose quad.
    void insertQuadFromSprite(Sprite* sprite, size_t index);
    void updateQuadFromSprite(Sprite* sprite, size_t index);
    // Adds a child that takes over the loose quad whose index is its z order. Without such a quad it gets a new one.
    void addSpriteWithoutQuad(Sprite* sprite, int zOrder, int tag);
    // Gives this one sprite a new last quad.
    void appendSprite(Sprite& sprite);
    // Empties the atlas, and gives these sprites a quad each.
    void setDescendants(const std::vector<Sprite*>& sprites);
    // Removes a quad, loose or not, without changing the tree.
    void removeQuad(size_t index);

private:
    size_t findSlot(const Sprite* sprite) const;
    void matchAtlas();
    void reserveQuads(size_t count);
    void insertSlot(size_t index, Sprite* owner, const V3F_C4B_T2F_Quad& quad);
    void pointAt(Sprite& sprite, size_t index);
    void renumberFrom(size_t index);
    void sortSlots();
    V3F_C4B_T2F_Quad placeQuad(const Sprite& sprite) const;
    void updateBlendFunc();

    RefPtr<TextureAtlas> atlas_ = makeRef<TextureAtlas>();
    // The sprite of each quad in use; null for a loose one.
    std::vector<RefPtr<Sprite>> slots_;
    BlendFunc blend_ = kBlendStraightAlpha;
    bool reorder_ = false;
};

}  // namespace vantor2d
