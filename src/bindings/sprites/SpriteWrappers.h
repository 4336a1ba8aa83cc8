/*
 * Gives the sprite bindings C++ classes whose public methods forward to operations of the engine's
 * sprites and batch nodes, and a record base that sets up a batch node from Python arguments. The
 * wrapper templates derive from NodeWrapper and add no data of their own, so what a script reads
 * or writes through them is the state of the engine object itself.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/sprites/SpriteBatchNode.h"
#include "engine/sprites/TextureCache.h"
#include "host/binding/Bind.h"
#include "host/binding/Wrapper.h"

namespace vantor2dpython {

// The wrapper of a sprite class. It opens the sprite's protected operations to the binding.
template <class Engine, class Record>
class SpriteWrapper : public NodeWrapper<Engine, Record> {
public:
    // The base class depends on the template parameters, so these calls need this-> for the
    // compiler to find the inherited names.
    void g_updateColor() { this->updateColor(); }
    void g_setTextureCoords(const Rect& rect) { this->setTextureCoords(rect); }
    void g_updateBlendFunc() { this->updateBlendFunc(); }
    void g_setReorderChildDirtyRecursively() { this->setReorderChildDirtyRecursively(); }
    void g_setDirtyRecursively(bool dirty) { this->setDirtyRecursively(dirty); }
};

// The same for a batch node class.
template <class Engine, class Record>
class BatchNodeWrapper : public NodeWrapper<Engine, Record> {
public:
    void g_insertQuadFromSprite(Sprite* sprite, size_t index) { this->insertQuadFromSprite(sprite, index); }
    void g_updateQuadFromSprite(Sprite* sprite, size_t index) { this->updateQuadFromSprite(sprite, index); }
    void g_addSpriteWithoutQuad(Sprite* sprite, int zOrder, int tag) {
        this->addSpriteWithoutQuad(sprite, zOrder, tag);
    }

    TextureAtlas* get_m_pobTextureAtlas() const { return this->getTextureAtlas(); }
    void set_m_pobTextureAtlas(TextureAtlas* atlas) { this->setTextureAtlas(atlas); }
    BlendFunc get_m_blendFunc() const { return this->getBlendFunc(); }
    void set_m_blendFunc(BlendFunc blend) { this->setBlendFunc(blend); }
    // Returns a copy of the list, holding bare pointers. Editing it leaves the batch unchanged
    // until the list goes back through the setter, and it keeps no sprite alive.
    std::vector<Sprite*> get_m_pobDescendants() const { return this->getDescendants(); }
    void set_m_pobDescendants(const std::vector<Sprite*>& sprites) { this->setDescendants(sprites); }
};

// The record of a batch node type, with the constructor that they share.
template <class AnyWrapper>
struct BatchNodeRecord : WrappedRecord<AnyWrapper> {
    static constexpr MemberOptions kInitOptions{.keywords = {"fileImage", "texture"}};
    static void __init__(SpriteBatchNode& batch, const std::optional<std::string>& fileImage,
                         std::optional<Texture2D*> texture) {
        // A file name wins over a texture, and an empty one counts as missing. With neither, the
        // texture of the batch is left alone.
        if (fileImage && !fileImage->empty()) {
            batch.setTexture(TextureCache::getInstance().addImage(*fileImage));
        } else if (texture) {
            batch.setTexture(*texture);
        }
    }
};

}  // namespace vantor2dpython
