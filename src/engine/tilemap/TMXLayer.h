#pragma once

#include "engine/sprites/SpriteBatchNode.h"
#include "engine/tilemap/TileGrid.h"

namespace vantor2d {

// One tile layer of a map, which owns it. It draws only the tiles in view.
template <class Base>
class TileLayer : public Base {
public:
    void initWithLayerInfo(const TMXMapInfo& map, TMXLayerInfo& info) {
        grid_.assign(map, std::move(info.cells));
        this->setName(info.name);
        this->setContentSize(map.layout.getSize());
        this->setPosition(info.offset);
        this->setVisible(info.visible);
        this->setOpacity(saturate<uint8_t>(std::round(info.opacity * 255)));
        this->setCascadeOpacityEnabled(true);
        this->setCascadeColorEnabled(true);
        setupTiles();
    }

    virtual void setupTiles() { grid_.loadTextures(this->getName()); }

    uint32_t getTileGIDAt(Vec2 coordinates) const { return grid_.getGID(*this, coordinates); }
    Vec2 getPositionAt(Vec2 coordinates) const { return grid_.getLayout().getCellOrigin(coordinates.x, coordinates.y); }

    // The tile becomes a child sprite, drawn over the other tiles. Removing that sprite empties the cell.
    RefPtr<Sprite> getTileAt(Vec2 coordinates) {
        if (Sprite* sprite = grid_.findSprite(*this, coordinates)) return sprite;
        RefPtr<Sprite> sprite = grid_.liftTile(coordinates);
        if (sprite) {
            sprite->setCameraMask(this->getCameraMask());
            addTileSprite(*sprite);
        }
        return sprite;
    }

    void draw(Renderer& renderer, const Mat4& transform) override {
        grid_.draw(*this, renderer, transform);
        Base::draw(renderer, transform);
    }

protected:
    // NOLINTNEXTLINE(bugprone-parent-virtual-call): a batch would refuse the tile of another tileset.
    virtual void addTileSprite(Sprite& sprite) { Node::addChild(&sprite, 0, Node::kInvalidTag); }

    TileGrid grid_;
};

class FastTMXLayer : public TileLayer<Node> {};

// The layer that is also a batch of its first tileset's texture.
class TMXLayer : public TileLayer<SpriteBatchNode> {
public:
    void setupTiles() override;

protected:
    void addTileSprite(Sprite& sprite) override;
    void visitContent(Renderer& renderer, const Mat4& transform) override;
};

}  // namespace vantor2d
