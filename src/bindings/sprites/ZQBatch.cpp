/*
 * Builds batch nodes, adds sprites to them by a short path, and draws a batch beneath a sprite
 * that refers to it only weakly.
 */
#include "bindings/sprites/ZQBatch.h"

#include <new>

namespace vantor2dpython {

using namespace vantor2d;

ZQBatchNode* ZQBatchNode::createWithTexture(Texture2D* texture, size_t capacity) {
    auto* batch = new (std::nothrow) ZQBatchNode;
    if (!batch) return nullptr;
    batch->initWithTexture(texture, capacity);
    batch->retain();
    return batch;
}

void ZQBatchNode::addChild(Sprite* sprite) {
    if (!sprite) return;
    // Needs the null check above, because listChild takes a reference.
    listChild(*sprite);
    appendChild(sprite);
}

void ZQBatchNode::appendChild(Sprite* sprite) {
    if (sprite) appendSprite(*sprite);
}

void ZQBatchSprite::draw(Renderer& renderer, const Mat4& transform) {
    // The lock keeps the batch alive for the whole visit; a batch that has already died is
    // skipped.
    if (const auto batch = m_pBatch.lock()) batch->visit(renderer, transform);
    Sprite::draw(renderer, transform);
}

}  // namespace vantor2dpython
