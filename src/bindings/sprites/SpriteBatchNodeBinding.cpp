/*
 * Binds the sprite batch node, including operations on its atlas that the wrapper class opens up
 * through members starting with `g_`. Most methods take the wrapper type as their receiver and
 * forward to it after unpacking the sprite. Unsigned indices are compared with INT_MAX before they
 * are handed to the engine, and the list of descendants is copied and held before it is turned
 * into Python objects.
 */
#include <climits>

#include "bindings/sprites/SpriteWrappers.h"

namespace vantor2dpython {

using __SpriteBatchNodeWrapper = BatchNodeWrapper<SpriteBatchNode, CPySpriteBatchNode>;

// An index of 2^31 or more makes a call do nothing; a smaller one out of range raises.
struct CPySpriteBatchNode : BatchNodeRecord<__SpriteBatchNodeWrapper> {
    // Only a batch node that a script made as this very class takes calls.
    using Engine = __SpriteBatchNodeWrapper;
    using AnySprite = const Instance<CPySprite, Sprite>&;

    static constexpr auto kCastError = "Failed to cast internal object to type __SpriteBatchNodeWrapper *";

    static PyRef getter_TextureAtlas(Engine& batch) { return bare<CPyTextureAtlas>(batch.get_m_pobTextureAtlas()); }
    // The setter needs no adapter, while the getter has to turn the engine pointer into a script
    // object.
    static constexpr auto setter_TextureAtlas = &Engine::set_m_pobTextureAtlas;

    static PyRef getter_Descendants(Engine& batch) {
        const std::vector<Sprite*> sprites = batch.get_m_pobDescendants();
        // Creating Python objects can start a garbage collection and run other code, which might
        // release a sprite. These references keep the sprites alive until the tuple is complete.
        const std::vector<RefPtr<Sprite>> held(sprites.begin(), sprites.end());
        std::vector<PyRef> records;
        records.reserve(held.size());
        for (const auto& sprite : held) records.push_back(bare<CPyRef>(sprite.get()));
        // The script receives a tuple, so it holds a snapshot: sprites added to the batch later do
        // not show up in it.
        return PyRef::checked(PyList_AsTuple(makeList(records).get()));
    }

    static constexpr auto setTexture_Callable = &SpriteBatchNode::setTexture;
    static constexpr auto increaseAtlasCapacity_Callable = &SpriteBatchNode::increaseAtlasCapacity;
    static void reorderBatch_Callable(Engine& batch, NotFalse reorder) { batch.reorderBatch(reorder); }
    static void appendChild_Callable(Engine& batch, AnySprite sprite) { batch.appendChild(sprite.get()); }
    static void removeSpriteFromAtlas_Callable(Engine& batch, AnySprite sprite) {
        batch.removeSpriteFromAtlas(sprite.get());
    }

    static void removeChildAtIndex_Callable(Engine& batch, unsigned index, NotFalse cleanup) {
        // With 32-bit integers, 2147483647 still reaches the engine, while 2147483648 returns
        // without any effect.
        if (index <= INT_MAX) batch.removeChildAtIndex(index, cleanup);
    }

    static std::optional<size_t> rebuildIndexInOrder_Callable(Engine& batch, AnySprite sprite, unsigned index) {
        // The empty optional tells a skipped call apart from a real index, which may be 0.
        return index <= INT_MAX ? std::optional(batch.rebuildIndexInOrder(sprite.get(), index)) : std::nullopt;
    }

    // The batch parameter is unnamed because the engine function is static and looks only at the
    // sprite. It stays in the signature so that scripts call this as a method on a batch node.
    static size_t highestAtlasIndexInChild_Callable(Engine&, AnySprite sprite) {
        return Engine::highestAtlasIndexInChild(sprite.get());
    }

    static size_t lowestAtlasIndexInChild_Callable(Engine&, AnySprite sprite) {
        return Engine::lowestAtlasIndexInChild(sprite.get());
    }

    static size_t atlasIndexForChild_Callable(Engine& batch, AnySprite sprite, unsigned zOrder) {
        // There is no limit test here: the cast turns a `zOrder` of 4294967295 into -1, so large
        // values reach the engine as negative orders.
        return batch.atlasIndexForChild(sprite.get(), static_cast<int>(zOrder));
    }

    static void _insertQuadFromSprite_Callable(Engine& batch, AnySprite sprite, unsigned index) {
        // An index above the limit leaves the atlas unchanged and gives the script no sign of it;
        // the update below behaves alike.
        if (index <= INT_MAX) batch.g_insertQuadFromSprite(sprite.get(), index);
    }

    static void _updateQuadFromSprite_Callable(Engine& batch, AnySprite sprite, unsigned index) {
        if (index <= INT_MAX) batch.g_updateQuadFromSprite(sprite.get(), index);
    }

    static void _addSpriteWithoutQuad_Callable(Engine& batch, AnySprite sprite, unsigned zOrder) {
        // Unlike in `atlasIndexForChild`, an order above INT_MAX is dropped here instead of
        // wrapping to a negative one. The last argument is fixed at 0 and not open to scripts.
        if (zOrder <= INT_MAX) batch.g_addSpriteWithoutQuad(sprite.get(), static_cast<int>(zOrder), 0);
    }
};

KESTAR_BIND(CPySpriteBatchNode) {
    KESTAR_PROPERTIES(TextureAtlas, Descendants);
    KESTAR_METHODS(setTexture, increaseAtlasCapacity, removeChildAtIndex, appendChild, removeSpriteFromAtlas,
                   rebuildIndexInOrder, highestAtlasIndexInChild, lowestAtlasIndexInChild, atlasIndexForChild,
                   reorderBatch, _insertQuadFromSprite, _updateQuadFromSprite, _addSpriteWithoutQuad);
}

}  // namespace vantor2dpython
