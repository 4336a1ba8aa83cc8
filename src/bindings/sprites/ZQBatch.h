#pragma once

#include "engine/sprites/SpriteBatchNode.h"

namespace vantor2dpython {

// A batch node with a cheap way of adding sprites.
class ZQBatchNode : public vantor2d::SpriteBatchNode {
public:
    // Not autoreleased: the caller owns two references.
    static ZQBatchNode* createWithTexture(vantor2d::Texture2D* texture, size_t capacity);

    using SpriteBatchNode::addChild;
    // The sprite gets no parent and no events. It is held twice, as a child and for its quad, until the batch dies.
    virtual void addChild(vantor2d::Sprite* sprite);
    // The sprite alone, without its children.
    virtual void appendChild(vantor2d::Sprite* sprite);
};

// A sprite that draws a batch node, which it does not keep alive, in its own coordinates and beneath itself.
class ZQBatchSprite : public vantor2d::Sprite {
public:
    void draw(vantor2d::Renderer& renderer, const vantor2d::Mat4& transform) override;

    virtual ZQBatchNode* getBatch() const { return m_pBatch.get(); }
    virtual void setBatch(ZQBatchNode* batch) { m_pBatch = batch; }

private:
    vantor2d::WeakPtr<ZQBatchNode> m_pBatch;
};

}  // namespace vantor2dpython
