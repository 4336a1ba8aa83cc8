/*
 * Keeps a lifted tile in the batch when it shares the batch's texture, and otherwise draws it as a
 * child after the batch.
 */
#include "engine/tilemap/TMXLayer.h"

namespace vantor2d {

void TMXLayer::setupTiles() {
    TileLayer::setupTiles();
    if (!getTexture()) initWithTexture(grid_.getFirstTexture());
}

void TMXLayer::addTileSprite(Sprite& sprite) {
    if (sprite.getTexture() == getTexture()) {
        addChild(&sprite);
    } else {
        TileLayer::addTileSprite(sprite);
    }
}

// The tiles of other tilesets are children that the batch cannot draw.
void TMXLayer::visitContent(Renderer& renderer, const Mat4& transform) {
    SpriteBatchNode::visitContent(renderer, transform);
    for (size_t i = 0; i < getChildren().size(); ++i) {
        // The reference keeps the child alive through its own visit, and the size is read again
        // each turn in case that visit changes the list.
        const RefPtr<Node> child = getChildren()[i];
        const auto* sprite = refCast<Sprite>(child.get());
        if (sprite && sprite->getBatchNode() != this) child->visit(renderer, transform);
    }
}

}  // namespace vantor2d
