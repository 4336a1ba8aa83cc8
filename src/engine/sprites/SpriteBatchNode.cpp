/*
 * Keeps a list of slots in step with the quads of a texture atlas, so that many sprites of one
 * texture are drawn in one call. Slot and quad are added and removed together, and a sprite with a
 * slot stores its number as its atlas index. The atlas can be shared, so matchAtlas first brings
 * both to one length. A change of order only sets a flag; the next draw sorts the slots, copies
 * the placed quads into the atlas and hands them to the renderer.
 */
#include "engine/sprites/SpriteBatchNode.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "engine/render/Renderer.h"

namespace vantor2d {
namespace {

// Visits direct children only and skips those that are not sprites; visitors recurse to go deeper.
template <class Visitor>
void forEachSpriteChild(const Node& node, Visitor visitor) {
    for (const auto& child : node.getChildren()) {
        if (auto* sprite = refCast<Sprite>(child.get())) visitor(sprite);
    }
}

}  // namespace

SpriteBatchNode::SpriteBatchNode() {
    atlas_->resizeCapacity(kDefaultCapacity);
}

// The atlas forgets its quads, so loose slots go while sprites stay: A, loose, B becomes A, B, and
// B moves from 2 to 1. The next matchAtlas gives them empty quads, which draw fills. On failure
// nothing changes.
bool SpriteBatchNode::initWithTexture(Texture2D* texture, size_t capacity) {
    if (!atlas_->initWithTexture(texture, capacity)) return false;
    std::erase(slots_, nullptr);
    renumberFrom(0);
    updateBlendFunc();
    return true;
}

void SpriteBatchNode::setTexture(Texture2D* texture) {
    atlas_->setTexture(texture);
    updateBlendFunc();
}

// Runs on each change of texture or atlas, and so replaces a blend set by setBlendFunc.
void SpriteBatchNode::updateBlendFunc() {
    blend_ = getTexture() && getTexture()->hasPremultipliedAlpha() ? kBlendPremultiplied : kBlendStraightAlpha;
}

void SpriteBatchNode::setTextureAtlas(TextureAtlas* atlas) {
    if (!atlas || atlas_ == atlas) return;
    atlas_ = atlas;
    // Loose quads lived in the old atlas. The sprites take the first quads of the new one, and
    // matchAtlas treats its further quads as loose.
    std::erase(slots_, nullptr);
    for (size_t index = 0; index < slots_.size(); ++index) pointAt(*slots_[index], index);
    updateBlendFunc();
}

void SpriteBatchNode::increaseAtlasCapacity() {
    reserveQuads(atlas_->getCapacity() + 1);
}

void SpriteBatchNode::reserveQuads(size_t count) {
    if (count <= atlas_->getCapacity()) return;
    if (count > TextureAtlas::kMaxCapacity) throw std::length_error("the batch is full");
    // Grows by half as well, so that appending one by one does not resize each time: a full 32
    // asked for 33 becomes 33 + 16 = 49.
    atlas_->resizeCapacity(std::min(count + count / 2, TextureAtlas::kMaxCapacity));
}

// Whoever else holds the atlas may have added or removed quads.
void SpriteBatchNode::matchAtlas() {
    // Missing slots are added as loose, and surplus loose ones at the end dropped. A sprite past
    // the atlas's end keeps its slot and the atlas grows instead: with A, loose, B, loose and one
    // quad, the last slot goes and quads 1 and 2 are added empty.
    const size_t total = atlas_->getTotalQuads();
    while (slots_.size() > total && !slots_.back()) slots_.pop_back();
    if (slots_.size() <= total) return slots_.resize(total);
    reserveQuads(slots_.size());
    atlas_->fillWithEmptyQuadsFromIndex(total, slots_.size() - total);
    atlas_->increaseTotalQuadsWith(slots_.size() - total);
}

void SpriteBatchNode::checkCanDraw(Node* node) const {
    const auto* sprite = refCast<Sprite>(node);
    if (!sprite || (getTexture() && sprite->getTexture() && sprite->getTexture() != getTexture())) {
        throw std::invalid_argument("a batch node takes only sprites of its own texture");
    }
    for (const auto& child : sprite->getChildren()) checkCanDraw(child.get());
}

void SpriteBatchNode::addChild(Node* child, int zOrder, int tag) {
    // Checked before anything changes, so a misfit deep below the child leaves tree and atlas as
    // they were.
    checkCanDraw(child);
    const RefPtr<Node> self = this;
    const RefPtr<Sprite> sprite = refCast<Sprite>(child);
    Node::addChild(child, zOrder, tag);
    // The child's handlers may have removed it again.
    if (child->getParent() == this) appendChild(sprite.get());
}

void SpriteBatchNode::removeChild(Node* child, bool cleanup) {
    const RefPtr<Node> held = child;
    // Only a direct child loses its quads here; a node with another parent keeps them.
    if (child && child->getParent() == this) removeSpriteFromAtlas(refCast<Sprite>(child));
    Node::removeChild(child, cleanup);
}

void SpriteBatchNode::removeAllChildrenWithCleanup(bool cleanup) {
    setDescendants({});
    Node::removeAllChildrenWithCleanup(cleanup);
}

void SpriteBatchNode::removeChildAtIndex(size_t atlasIndex, bool cleanup) {
    const RefPtr<Sprite> sprite = atlasIndex < slots_.size() ? slots_[atlasIndex] : nullptr;
    if (!sprite) throw std::out_of_range("no sprite has that quad");
    Node* parent = sprite->getParent();
    // A sprite that has a quad here but hangs elsewhere in the tree loses the quad and keeps its
    // parent.
    const bool belowBatch = parent == this || contains(refCast<Sprite>(parent));
    removeSpriteFromAtlas(sprite.get());
    if (belowBatch) sprite->removeFromParentAndCleanup(cleanup);
}

size_t SpriteBatchNode::findSlot(const Sprite* sprite) const {
    if (!sprite) return slots_.size();
    // The sprite's own index is only a hint, as it may be out of date or belong to another batch.
    // The slot must confirm it, or else the whole list is searched. The list's size means not
    // found.
    const size_t claimed = sprite->getAtlasIndex();
    if (claimed < slots_.size() && slots_[claimed] == sprite) return claimed;
    return std::ranges::find(slots_, sprite, &RefPtr<Sprite>::get) - slots_.begin();
}

std::vector<Sprite*> SpriteBatchNode::getDescendants() const {
    std::vector<Sprite*> sprites;
    for (const auto& sprite : slots_) {
        if (sprite) sprites.push_back(sprite.get());
    }
    return sprites;
}

void SpriteBatchNode::setDescendants(const std::vector<Sprite*>& sprites) {
    // Emptied before the sprites are told, so they find no slots here. The old list also keeps
    // alive any sprite that is about to be appended again.
    const auto former = std::exchange(slots_, {});
    for (const auto& sprite : former) {
        if (sprite) sprite->setBatchNode(nullptr);
    }
    atlas_->removeAllQuads();
    for (Sprite* sprite : sprites) appendSprite(*sprite);
}

void SpriteBatchNode::appendChild(Sprite* sprite) {
    if (!sprite) return;
    for (const Node* above = this; above; above = above->getParent()) {
        if (above == sprite) throw std::invalid_argument("a batch node cannot hold a sprite above it");
    }
    const RefPtr<Sprite> held = sprite;
    const RefPtr<SpriteBatchNode> former = sprite->getBatchNode();
    // The former batch gives up the whole subtree, and the recursion below appends it here. A
    // sprite already in this batch keeps its slot, but its children are still visited, so missing
    // ones are added.
    if (former && former != this) former->removeSpriteFromAtlas(sprite);
    if (former != this || !contains(sprite)) appendSprite(*sprite);
    forEachSpriteChild(*sprite, [this](Sprite* child) { appendChild(child); });
}

void SpriteBatchNode::appendSprite(Sprite& sprite) {
    if (!getTexture()) setTexture(sprite.getTexture());
    matchAtlas();
    insertSlot(slots_.size(), &sprite, sprite.getQuad());
    pointAt(sprite, slots_.size() - 1);
    sprite.setDirty(true);
    // The new quad is last, but may have to be drawn earlier, such as a child with negative z
    // order, which comes before its parent.
    reorder_ = true;
}

void SpriteBatchNode::removeSpriteFromAtlas(Sprite* sprite) {
    if (!sprite) return;
    const RefPtr<Node> self = this;
    const RefPtr<Sprite> held = sprite;
    forEachSpriteChild(*sprite, [this](Sprite* child) { removeSpriteFromAtlas(child); });
    // Looked up after the children have gone, because their removal shifts the slots: a parent at
    // 3 with a child at 2 is now at 2.
    if (const size_t slot = findSlot(sprite); slot < slots_.size()) removeQuad(slot);
}

void SpriteBatchNode::insertSlot(size_t index, Sprite* owner, const V3F_C4B_T2F_Quad& quad) {
    matchAtlas();
    reserveQuads(slots_.size() + 1);
    // The atlas goes first, so when it refuses the index the slots are unchanged. It does not grow
    // by itself, hence the reservation above.
    atlas_->insertQuad(quad, index);
    slots_.insert(slots_.begin() + static_cast<ptrdiff_t>(index), owner);
    renumberFrom(index);
}

void SpriteBatchNode::removeQuad(size_t index) {
    matchAtlas();
    atlas_->removeQuadAtIndex(index);
    const RefPtr<Sprite> sprite = slots_[index];
    slots_.erase(slots_.begin() + static_cast<ptrdiff_t>(index));
    renumberFrom(index);
    // Told last, when slots, quads and indices agree again.
    if (sprite) sprite->setBatchNode(nullptr);
}

void SpriteBatchNode::pointAt(Sprite& sprite, size_t index) {
    sprite.setBatchNode(this);
    sprite.setAtlasIndex(index);
}

void SpriteBatchNode::renumberFrom(size_t index) {
    for (; index < slots_.size(); ++index) {
        if (slots_[index]) slots_[index]->setAtlasIndex(index);
    }
}

void SpriteBatchNode::insertQuadFromSprite(Sprite* sprite, size_t index) {
    if (!sprite) return;
    // No owner makes the quad loose. The sprite learns the index but does not get the slot, so
    // later shifts do not renumber it through this slot.
    insertSlot(index, nullptr, placeQuad(*sprite));
    pointAt(*sprite, index);
}

void SpriteBatchNode::updateQuadFromSprite(Sprite* sprite, size_t index) {
    if (!sprite) return;
    matchAtlas();
    // With 2 slots and index 5, quads 2 to 5 are emptied, then 5 is written and the atlas counts 6
    // in use. The slots catch up at the next matchAtlas. Capacity is not raised here, so an index
    // beyond it throws.
    if (index >= slots_.size()) {
        // The quads that come into use on the way must show nothing.
        atlas_->fillWithEmptyQuadsFromIndex(slots_.size(), index - slots_.size() + 1);
    }
    atlas_->updateQuad(placeQuad(*sprite), index);
    pointAt(*sprite, index);
}

void SpriteBatchNode::addSpriteWithoutQuad(Sprite* sprite, int zOrder, int tag) {
    if (!sprite) return;
    checkCanDraw(sprite);
    const RefPtr<Node> self = this;
    const RefPtr<Sprite> held = sprite;
    Node::addChild(sprite, zOrder, tag);
    if (sprite->getParent() != this) return;
    matchAtlas();
    // A negative z order turns into a huge index and fails the bounds test, so the sprite gets a
    // new quad.
    const auto index = static_cast<size_t>(zOrder);
    if (index < slots_.size() && !slots_[index] && !contains(sprite)) {
        slots_[index] = sprite;
        pointAt(*sprite, index);
    }
    appendChild(sprite);
}

// Children with negative z order come before the sprite, the others after it. From 4, a child at
// -1 gets 4, the sprite 5, a child at 2 gets 6, and 7 is returned. This only numbers sprites;
// sortSlots moves the slots.
size_t SpriteBatchNode::rebuildIndexInOrder(Sprite* sprite, size_t index) {
    if (!sprite) return index;
    sprite->sortAllChildren();
    forEachSpriteChild(*sprite, [&](Sprite* child) {
        if (child->getLocalZOrder() < 0) index = rebuildIndexInOrder(child, index);
    });
    sprite->setAtlasIndex(index++);
    forEachSpriteChild(*sprite, [&](Sprite* child) {
        if (child->getLocalZOrder() >= 0) index = rebuildIndexInOrder(child, index);
    });
    return index;
}

size_t SpriteBatchNode::highestAtlasIndexInChild(Sprite* sprite) {
    if (!sprite) return 0;
    size_t index = sprite->getAtlasIndex();
    forEachSpriteChild(*sprite, [&](Sprite* child) { index = std::max(index, highestAtlasIndexInChild(child)); });
    return index;
}

size_t SpriteBatchNode::lowestAtlasIndexInChild(Sprite* sprite) {
    if (!sprite) return 0;
    size_t index = sprite->getAtlasIndex();
    forEachSpriteChild(*sprite, [&](Sprite* child) { index = std::min(index, lowestAtlasIndexInChild(child)); });
    return index;
}

size_t SpriteBatchNode::atlasIndexForChild(Sprite* sprite, int zOrder) {
    if (!sprite) return 0;
    // The indices compared below follow the drawing order only after sorting.
    if (reorder_) sortSlots();
    auto* parent = refCast<Sprite>(sprite->getParent());
    size_t index = 0;
    if (parent) index = zOrder < 0 ? lowestAtlasIndexInChild(parent) : parent->getAtlasIndex() + 1;
    bool passed = false;
    forEachSpriteChild(parent ? *parent : static_cast<Node&>(*this), [&](Sprite* sibling) {
        passed = passed || sibling == sprite;
        const int order = sibling->getLocalZOrder();
        // Among equal z orders, only siblings listed before the sprite count. With A (z 0) at 0, B
        // (z 1) at 1 to 2 and the sprite listed last, z order 0 gives 1 and z order 1 gives 3.
        if (sibling != sprite && (order < zOrder || (order == zOrder && !passed))) {
            index = std::max(index, highestAtlasIndexInChild(sibling) + 1);
        }
    });
    return index;
}

// Loose quads stay where they are, and sprites that are not below the batch come last.
void SpriteBatchNode::sortSlots() {
    reorder_ = false;
    std::vector<RefPtr<Sprite>> sprites;
    for (const auto& sprite : slots_) {
        if (!sprite) continue;
        // Sprites the tree walk does not reach keep this mark and sort last, in their former
        // order. If A is drawn before B and X is not below the batch, then B, loose, X, A becomes
        // A, loose, B, X.
        sprite->setAtlasIndex(std::numeric_limits<size_t>::max());
        sprites.push_back(sprite);
    }
    sortAllChildren();
    size_t rank = 0;
    forEachSpriteChild(*this, [&](Sprite* child) { rank = rebuildIndexInOrder(child, rank); });
    std::ranges::stable_sort(sprites, {}, [](const RefPtr<Sprite>& sprite) { return sprite->getAtlasIndex(); });
    auto next = sprites.begin();
    for (auto& slot : slots_) {
        if (slot) slot = *next++;
    }
    // The ranks skipped loose quads, so they are not yet slot numbers.
    renumberFrom(0);
}

// In the batch's coordinates; empty while the sprite or one above it is hidden.
V3F_C4B_T2F_Quad SpriteBatchNode::placeQuad(const Sprite& sprite) const {
    V3F_C4B_T2F_Quad quad = sprite.getQuad();
    // Applies the innermost transform first and ends at the batch, which is no sprite. With plain
    // shifts of 10 for the sprite and 100 for its parent, a corner at x 2 goes to 12, then 112.
    for (const Sprite* level = &sprite; level; level = refCast<Sprite>(level->getParent())) {
        if (!level->isVisible()) return {};
        const Mat4& transform = level->getNodeToParentTransform();
        for (V3F_C4B_T2F* corner : {&quad.tl, &quad.bl, &quad.tr, &quad.br}) {
            corner->vertices = transformPoint(transform, corner->vertices);
        }
    }
    return quad;
}

void SpriteBatchNode::draw(Renderer& renderer, const Mat4& transform) {
    // Must come first, so that each slot has a quad under the same index.
    matchAtlas();
    if (reorder_) sortSlots();
    const std::span<V3F_C4B_T2F_Quad> quads = atlas_->getQuads();
    for (size_t index = 0; index < slots_.size(); ++index) {
        if (Sprite* sprite = slots_[index].get()) {
            quads[index] = placeQuad(*sprite);
            sprite->setDirty(false);
        }
    }
    renderer.drawQuads({getTexture(), blend_}, quads, transform);
}

}  // namespace vantor2d
