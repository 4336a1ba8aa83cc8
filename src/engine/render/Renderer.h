#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/base/Matrix.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTarget.h"

namespace vantor2d {

// In pixels, from the bottom left of the surface.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const PixelRect&) const = default;
};

// A quad of one colour that shows a region of a texture upright. The region is in texture coordinates.
constexpr V3F_C4B_T2F_Quad makeQuad(const Rect& rect, const Rect& region, Color4B color) {
    return {{{rect.getMinX(), rect.getMaxY()}, color, {region.getMinX(), region.getMinY()}},
            {{rect.getMinX(), rect.getMinY()}, color, {region.getMinX(), region.getMaxY()}},
            {{rect.getMaxX(), rect.getMaxY()}, color, {region.getMaxX(), region.getMinY()}},
            {{rect.getMaxX(), rect.getMinY()}, color, {region.getMaxX(), region.getMaxY()}}};
}

// The same with the whole texture.
constexpr V3F_C4B_T2F_Quad makeQuad(const Rect& rect, Color4B color) {
    return makeQuad(rect, {{0, 0}, {1, 1}}, color);
}

// A rectangle that shows a region of a texture upright, in texture coordinates: a quad of one colour, told in a third
// of the memory.
struct TexturedRect {
    Rect box;
    Rect region;
};

// Draws what nodes hand it, in order. Geometry is transformed and copied at once, so the caller keeps nothing alive,
// and reaches OpenGL when the material or the state changes. State that nests is set through RenderScopes.h.
class Renderer {
public:
    // Since beginFrame.
    struct Statistics {
        size_t drawCalls = 0;
        size_t vertices = 0;
        // Nodes that the scene graph's walks drew, counting each time a node was drawn.
        size_t visits = 0;
    };

    static Renderer& getInstance();

    // Ends every scope that is still open, restarts the statistics and clears the screen.
    void beginFrame(Color4F clearColor = {0, 0, 0, 1});
    // Sends what is queued to OpenGL. A frame ends with it.
    void flush();

    void drawQuad(const Material& material, const V3F_C4B_T2F_Quad& quad, const Mat4& modelView);
    // Leaves out a quad that isInView would refuse, judged by its corners once they are transformed for drawing.
    void drawQuadIfInView(const Material& material, const V3F_C4B_T2F_Quad& quad, const Mat4& modelView);
    void drawQuads(const Material& material, std::span<const V3F_C4B_T2F_Quad> quads, const Mat4& modelView);
    // Each as makeQuad would make it.
    void drawRects(const Material& material, std::span<const TexturedRect> rects, Color4B color, const Mat4& modelView);
    // Three indices make a triangle. Each must lie within `vertices`, of which there are at most 65,536.
    void drawTriangles(const Material& material, std::span<const V3F_C4B_T2F> vertices,
                       std::span<const uint16_t> indices, const Mat4& modelView);
    // One colour with straight alpha. It also serves as the shape of a stencil.
    void drawSolidRect(const Rect& rect, Color4B color, const Mat4& modelView);

    // Fills the current target, within the scissor box, and resets its depth.
    void clear(Color4F color);
    void clearDepth();
    // RGBA8888 from the current target, top row first.
    std::vector<uint8_t> readPixels(PixelRect area);

    // False only when no part of the rectangle can show through the viewport and the scissor box.
    bool isInView(const Rect& rect, const Mat4& modelView) const {
        if (!recordings_.empty()) [[unlikely]]
            return record(rect, modelView);
        return !mayCull(modelView) || state_.visibleRect->intersectsRect(transformRect(modelView, rect));
    }
    // Notes that what is drawn next lies where the world has it rather than where the nodes above put it, so that a
    // recording cannot say where it will lie once they move: it counts as lying everywhere.
    void noteDrawnInWorld() const {
        if (!recordings_.empty()) [[unlikely]]
            recordEverywhere();
    }
    // The bounds of what can show of a node's plane, in its coordinates. Nothing when that has no bounds.
    std::optional<Rect> getVisibleRect(const Mat4& modelView) const {
        return recordings_.empty() ? findVisibleRect(modelView) : std::nullopt;
    }
    // The same, also while drawn bounds are recorded, for a node that draws only inside a clip: the recording has noted
    // the clip, and so needs nothing beyond what shows through it.
    std::optional<Rect> getVisibleRectInClip(const Mat4& modelView) const { return findVisibleRect(modelView); }

    // These set the screen's state, whatever scopes are open.
    void setViewport(PixelRect viewport);
    void setViewProjection(const Mat4& viewProjection);
    void setDepthTest(bool enabled);

    PixelRect getViewport() const { return state_.viewport; }
    const Mat4& getViewProjection() const { return state_.viewProjection; }
    bool isDrawingStencil() const { return state_.drawsStencil; }
    // Into a render target rather than onto the surface.
    bool isDrawingOffScreen() const { return state_.target != nullptr; }

    // Nodes bring their own blending. This is for the immediate draws of textures and atlases, which have none.
    void setAlphaBlending(bool enabled) { alphaBlending_ = enabled; }
    BlendFunc getDefaultBlend(const Texture2D* texture) const;

    const Statistics& getStatistics() const { return statistics_; }
    void countVisit() {
        ++statistics_.visits;
        ++workTaken_;
    }
    // What the renderer has been handed since it was made, never reset: one for each visit and one for each vertex.
    uint64_t getWorkTaken() const { return workTaken_ + vertexCount_; }
    // Textures, buffers, programs and frame buffers that exist now.
    static size_t getLiveGLObjectCount();

private:
    friend class RenderScope;
    friend class Texture2D;
    friend class DrawnBounds;

    struct State {
        uint64_t scope = 0;
        RefPtr<RenderTarget> target;
        PixelRect viewport;
        Mat4 viewProjection = kIdentity;
        std::optional<Rect> visibleRect;
        PixelRect scissorBox;
        bool scissorEnabled = false;
        bool depthTest = false;
        // Each clip takes one stencil bit. A pixel is drawn where all tested bits are set; while a clip's
        // shape is drawn, drawing changes the written bit and no colour.
        uint8_t stencilInUse = 0;
        uint8_t stencilTested = 0;
        uint8_t stencilWritten = 0;
        bool drawsStencil = false;
        bool stencilInverted = false;
        float alphaThreshold = 1;
    };

    State& getScreenState();
    uint64_t pushState();
    void popState(uint64_t scope);
    void applyState();

    // Whether what is drawn with this transform may be left out by its bounds: the view has some, and the transform
    // keeps the node's plane flat.
    bool mayCull(const Mat4& modelView) const {
        return state_.visibleRect && recordings_.empty() && modelView[0].z == 0 && modelView[1].z == 0 &&
               modelView[3].z == 0;
    }
    std::optional<Rect> findVisibleRect(const Mat4& modelView) const;
    void startRecording();
    std::optional<Rect> stopRecording();
    // Out of the plane, a rectangle counts as everywhere, which the view's bounds cannot place.
    bool record(const Rect& rect, const Mat4& modelView) const;
    void record(Vec2 low, Vec2 high) const;
    void recordEverywhere() const;
    // Adds the vertices queued since the last time to the innermost recording.
    void recordQueued();
    V3F_C4B_T2F* appendVertices(const Material& material, size_t count);
    bool bindMaterial();
    void submitBatch();
    void createBuffers();
    void bindVertexBuffer(size_t slot);
    // A texture calls this before it changes or dies.
    void finishWith(const Texture2D* texture);

    Material material_;
    size_t vertexCount_ = 0;
    std::vector<V3F_C4B_T2F> vertices_;
    // Empty while the batch holds only quads, whose indices never change. Quads past indexedVertices_ have none yet.
    std::vector<uint16_t> indices_;
    size_t indexedVertices_ = 0;

    State state_;
    std::vector<State> outerStates_;
    uint64_t lastScope_ = 0;
    bool alphaBlending_ = true;
    Statistics statistics_;
    // Apart from the vertices queued.
    uint64_t workTaken_ = 0;
    // Each as low and high corners. What is queued from recordedVertices_ on belongs to none yet. Only what lies in the
    // plane z = 0 is recorded where it lies; anything else counts as lying everywhere.
    mutable std::vector<std::pair<Vec2, Vec2>> recordings_;
    size_t recordedVertices_ = 0;

    // The batches of a frame take turns, so that an upload does not respecify a buffer that a draw before it in the
    // same frame still reads, which a driver must then wait for or copy.
    static constexpr size_t kNoBuffer = SIZE_MAX;
    std::array<uint32_t, 4> vertexBuffers_{};
    size_t boundVertexBuffer_ = kNoBuffer;
    size_t batchInFrame_ = 0;
    uint32_t indexBuffer_ = 0;
    uint32_t quadIndexBuffer_ = 0;
};

// For as long as it lives, notes the bounds of all that is drawn, and of every rectangle asked about by isInView, in
// the coordinates that drawing transforms them to. Meanwhile nothing is left out for lying out of view, so that the
// bounds are those of all that a drawing sends, wherever the view is. They nest.
class DrawnBounds {
public:
    explicit DrawnBounds(Renderer& renderer) : renderer_(renderer) { renderer.startRecording(); }
    DrawnBounds(const DrawnBounds&) = delete;
    DrawnBounds& operator=(const DrawnBounds&) = delete;
    ~DrawnBounds() {
        if (!taken_) renderer_.stopRecording();
    }

    // Ends the recording. Nothing when nothing was drawn.
    std::optional<Rect> take() {
        taken_ = true;
        return renderer_.stopRecording();
    }

private:
    Renderer& renderer_;
    bool taken_ = false;
};

}  // namespace vantor2d
