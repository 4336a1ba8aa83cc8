/*
 * Lets a script create a texture atlas, fill it with quads and draw it. The constructor or one of
 * the initWith methods gives the atlas its texture and capacity; after that the quad methods edit
 * it by index and the draw methods render it. The written-out methods adapt optional arguments,
 * argument order or Python sequences before they pass the call on, and the others point straight
 * at the engine.
 */
#include "engine/sprites/TextureAtlas.h"
#include "host/binding/Bind.h"
#include "host/binding/Wrapper.h"

namespace vantor2dpython {

class __TextureAtlasWrapper : public Wrapper<TextureAtlas, CPyTextureAtlas> {
public:
    size_t _TotalQuads() const { return getTotalQuads(); }
    size_t _Capacity() const { return getCapacity(); }
    Texture2D* _Texture() const { return getTexture(); }
    // A span owns nothing, so it must not be kept beyond a call that replaces the quad storage of
    // the atlas.
    std::span<Quad> _Quads() { return getQuads(); }
};

struct CPyTextureAtlas : WrappedRecord<__TextureAtlasWrapper, Construction::Deferred> {
    // Only an atlas that a script made takes calls.
    using Engine = __TextureAtlasWrapper;

    static constexpr auto kCastError = "Failed to cast internal object to type __TextureAtlasWrapper *";

    static constexpr MemberOptions kInitOptions{.keywords = {"capacity", "file", "texture"}};
    static void __init__(Engine& atlas, unsigned capacity, const std::optional<std::string>& file,
                         std::optional<Texture2D*> texture) {
        // An empty file name counts as missing, and a real one wins over a texture. With neither,
        // capacity goes unused and the atlas still needs a call of initWithFile or
        // initWithTexture, which also hand their result back to the script.
        if (file && !file->empty()) {
            atlas.initWithFile(*file, capacity);
        } else if (texture) {
            atlas.initWithTexture(*texture, capacity);
        }
    }

    static bool initWithFile_Callable(Engine& atlas, const std::string& file, int capacity) {
        return atlas.initWithFile(file, capacity);
    }

    static bool initWithTexture_Callable(Engine& atlas, PyObject* texture, int capacity) {
        // The holder that unwrap returns lives until the end of the statement, so the raw pointer
        // stays valid during the call.
        return atlas.initWithTexture(unwrap<Texture2D>(texture).get(), capacity);
    }

    static void moveQuadsFromIndex_Callable(Engine& atlas, unsigned index, unsigned newIndex,
                                            std::optional<int> amount) {
        // The engine's overload takes the amount in the middle, so the arguments change places:
        // index 2, newindex 5 and amount 3 become moveQuadsFromIndex(2, 3, 5). An omitted or
        // negative amount fails this test and selects the overload without one.
        if (amount >= 0) return atlas.moveQuadsFromIndex(index, *amount, newIndex);
        atlas.moveQuadsFromIndex(index, newIndex);
    }

    static void drawNumberOfQuads_Callable(Engine& atlas, unsigned amount, std::optional<int> start) {
        // An omitted start and a negative one such as -4 both draw from quad 0; a start of 3 is
        // passed on as it is.
        atlas.drawNumberOfQuads(amount, std::max(start.value_or(0), 0));
    }

    // All or none.
    static void insertQuads_Callable(Engine& atlas, PyObject* sequence, unsigned index) {
        std::vector<TextureAtlas::Quad> quads;
        // The quads are gathered first and the atlas is touched only after the loop, so one bad
        // item also discards the good ones before it. The block covers the reading alone: a Python
        // error from the sequence ends the method here, while one from the insertion below would
        // pass through.
        try {
            for (const PyRef& item : itemsOf(sequence)) {
                const auto quad = valueOf<TextureAtlas::Quad>(item.get());
                if (!quad) return;
                quads.push_back(*quad);
            }
        } catch (const PythonError&) {
            return DiscardPythonError();
        }
        if (!quads.empty()) atlas.insertQuads(quads, index);
    }

    static constexpr auto updateQuad_Callable = &TextureAtlas::updateQuad;
    static constexpr auto insertQuad_Callable = &TextureAtlas::insertQuad;
    static constexpr auto insertQuadFromIndex_Callable = &TextureAtlas::insertQuadFromIndex;
    static constexpr auto removeQuadAtIndex_Callable = &TextureAtlas::removeQuadAtIndex;
    static constexpr auto removeQuadsAtIndex_Callable = &TextureAtlas::removeQuadsAtIndex;
    static constexpr auto removeAllQuads_Callable = &TextureAtlas::removeAllQuads;
    static constexpr auto resizeCapacity_Callable = &TextureAtlas::resizeCapacity;
    static constexpr auto increaseTotalQuadsWith_Callable = &TextureAtlas::increaseTotalQuadsWith;
    static constexpr auto fillWithEmptyQuadsFromIndex_Callable = &TextureAtlas::fillWithEmptyQuadsFromIndex;
    static constexpr auto drawQuads_Callable = &TextureAtlas::drawQuads;
};

KESTAR_BIND(CPyTextureAtlas) {
    // Scripts spell the second keyword newindex, in lower case, unlike the C++ parameter.
    KESTAR_METHOD(moveQuadsFromIndex, .keywords = {"index", "newindex", "amount"});
    KESTAR_METHOD(drawNumberOfQuads, .keywords = {"n", "start"});
    KESTAR_METHODS(initWithFile, initWithTexture, updateQuad, insertQuad, insertQuads, insertQuadFromIndex,
                   removeQuadAtIndex, removeQuadsAtIndex, removeAllQuads, resizeCapacity, increaseTotalQuadsWith,
                   fillWithEmptyQuadsFromIndex, drawQuads);
}

}  // namespace vantor2dpython
