/*
 * Registers the batch node and the sprite that draws it as Python types, with the node's
 * constructor taken from BatchNodeRecord.
 */
#include "bindings/sprites/SpriteWrappers.h"
#include "bindings/sprites/ZQBatch.h"

namespace vantor2dpython {

using __ZQBatchNodeWrapper = BatchNodeWrapper<ZQBatchNode, CPyZQBatchNode>;
using __ZQBatchSpriteWrapper = SpriteWrapper<ZQBatchSprite, CPyZQBatchSprite>;

struct CPyZQBatchNode : BatchNodeRecord<__ZQBatchNodeWrapper> {};

KESTAR_BIND(CPyZQBatchNode) {}

struct CPyZQBatchSprite : WrappedRecord<__ZQBatchSpriteWrapper> {
    static constexpr auto kCastError = "Failed to cast internal object to type __ZQBatchSpriteWrapper *";

    static PyRef getter_Batch(ZQBatchSprite& sprite) { return bare<CPyZQBatchNode>(sprite.getBatch()); }
    // Stores a weak pointer, so a script must keep the batch alive through some other reference.
    static constexpr auto setter_Batch = &ZQBatchSprite::setBatch;
};

KESTAR_BIND(CPyZQBatchSprite) {
    KESTAR_PROPERTIES(Batch);
}

}  // namespace vantor2dpython
