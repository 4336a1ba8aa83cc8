/*
 * Collects transformed vertices into a batch and sends it to OpenGL as one draw call. The draw
 * methods reserve room through appendVertices, which flushes when the material differs or the
 * batch is full. A batch is drawn with the state in force at the flush, so whatever changes the
 * state or a texture in use must flush first. Batches of quads share a fixed index buffer;
 * triangles make a batch carry its own indices.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>

#include "engine/base/Lanes.h"
#include "engine/base/Shutdown.h"
#include "engine/render/GLProgram.h"
#include "engine/render/OpenGL.h"

namespace vantor2d {
namespace {

// All that 16-bit indices can reach.
constexpr size_t kMaxVertices = 65536;
constexpr std::array<uint16_t, 6> kQuadIndices = {0, 1, 2, 3, 2, 1};
// Far enough to lie past any view, and near enough that a rectangle between it and its negative has a size.
constexpr float kEverywhere = 1e30f;

// The range must hold whole quads but may start anywhere: a quad at vertex 11 gets 11, 12, 13, 14,
// 13, 12.
void appendQuadIndices(std::vector<uint16_t>& indices, size_t firstVertex, size_t endVertex) {
    for (size_t vertex = firstVertex; vertex < endVertex; vertex += 4) {
        for (const uint16_t corner : kQuadIndices) indices.push_back(static_cast<uint16_t>(vertex + corner));
    }
}

// The position's unused fourth lane falls on the colour, which is written over it.
inline void placeVertex(V3F_C4B_T2F& to, Lanes position, const V3F_C4B_T2F& from) {
    static_assert(offsetof(V3F_C4B_T2F, texCoords) == sizeof(Lanes));
    std::memcpy(static_cast<void*>(&to), &position, sizeof position);
    to.colors = from.colors;
    to.texCoords = from.texCoords;
}

inline void transformVertex(V3F_C4B_T2F& to, const V3F_C4B_T2F& from, const LaneMatrix& modelView) {
    placeVertex(to, modelView * from.vertices, from);
}

inline void transformQuad(V3F_C4B_T2F* to, const V3F_C4B_T2F_Quad& quad, const Mat4& matrix) {
    const LaneMatrix modelView(matrix);
    transformVertex(to[0], quad.tl, modelView);
    transformVertex(to[1], quad.bl, modelView);
    transformVertex(to[2], quad.tr, modelView);
    transformVertex(to[3], quad.br, modelView);
}

template <class T>
void upload(GLenum binding, const T* items, size_t count, GLenum usage) {
    glBufferData(binding, static_cast<GLsizeiptr>(count * sizeof(T)), items, usage);
}

// Types other than float are normalised, so a colour byte of 255 reaches the shader as 1.
void describeAttribute(gl::Attribute attribute, GLint size, GLenum type, size_t offset) {
    glEnableVertexAttribArray(attribute);
    // NOLINTNEXTLINE(performance-no-int-to-ptr): OpenGL takes buffer offsets as pointers.
    glVertexAttribPointer(attribute, size, type, type != GL_FLOAT, sizeof(V3F_C4B_T2F),
                          reinterpret_cast<void*>(offset));
}

}  // namespace

Renderer& Renderer::getInstance() {
    return immortal<Renderer>();
}

void Renderer::beginFrame(Color4F clearColor) {
    // Leftovers go out under the old state, and before the statistics restart, so they do not
    // count towards the new frame.
    flush();
    state_ = getScreenState();
    outerStates_.clear();
    applyState();
    // The host may have drawn with the context since the last frame.
    boundVertexBuffer_ = kNoBuffer;
    batchInFrame_ = 0;
    statistics_ = {};
    clear(clearColor);
}

void Renderer::drawQuad(const Material& material, const V3F_C4B_T2F_Quad& quad, const Mat4& modelView) {
    transformQuad(appendVertices(material, 4), quad, modelView);
}

void Renderer::drawQuadIfInView(const Material& material, const V3F_C4B_T2F_Quad& quad, const Mat4& modelView) {
    const LaneMatrix matrix(modelView);
    const Lanes tl = matrix * quad.tl.vertices;
    const Lanes bl = matrix * quad.bl.vertices;
    const Lanes tr = matrix * quad.tr.vertices;
    const Lanes br = matrix * quad.br.vertices;
    // The test comes before appendVertices, so a quad left out does not break the batch with its
    // material. While bounds are recorded, mayCull is false and the quad is queued.
    if (mayCull(modelView)) {
        // Lane by lane, the first of the lowest and of the highest, as std::min and std::max choose.
        const auto lower = [](Lanes first, Lanes second) { return second < first ? second : first; };
        const auto higher = [](Lanes first, Lanes second) { return first < second ? second : first; };
        const Lanes low = lower(lower(lower(tl, bl), tr), br);
        const Lanes high = higher(higher(higher(tl, bl), tr), br);
        if (!state_.visibleRect->intersectsRect({{low[0], low[1]}, {high[0] - low[0], high[1] - low[1]}})) return;
    }
    V3F_C4B_T2F* to = appendVertices(material, 4);
    placeVertex(to[0], tl, quad.tl);
    placeVertex(to[1], bl, quad.bl);
    placeVertex(to[2], tr, quad.tr);
    placeVertex(to[3], br, quad.br);
}

void Renderer::drawQuads(const Material& material, std::span<const V3F_C4B_T2F_Quad> quads, const Mat4& modelView) {
    for (const auto& quad : quads) transformQuad(appendVertices(material, 4), quad, modelView);
}

void Renderer::drawRects(const Material& material, std::span<const TexturedRect> rects, Color4B color,
                         const Mat4& modelView) {
    const LaneMatrix matrix(modelView);
    // The corners go straight into the batch, where a quad on the stack would be read back at once.
    const auto place = [&](V3F_C4B_T2F& to, float x, float y, float u, float v) {
        const Lanes position = matrix * Vec3{x, y, 0};
        std::memcpy(static_cast<void*>(&to), &position, sizeof position);
        to.colors = color;
        to.texCoords = {u, v};
    };
    for (const auto& [box, region] : rects) {
        V3F_C4B_T2F* to = appendVertices(material, 4);
        place(to[0], box.getMinX(), box.getMaxY(), region.getMinX(), region.getMinY());
        place(to[1], box.getMinX(), box.getMinY(), region.getMinX(), region.getMaxY());
        place(to[2], box.getMaxX(), box.getMaxY(), region.getMaxX(), region.getMinY());
        place(to[3], box.getMaxX(), box.getMinY(), region.getMaxX(), region.getMaxY());
    }
}

void Renderer::drawTriangles(const Material& material, std::span<const V3F_C4B_T2F> vertices,
                             std::span<const uint16_t> indices, const Mat4& modelView) {
    if (vertices.size() > kMaxVertices) throw std::length_error("too many vertices for one draw");
    if (indices.size() < 3) return;

    V3F_C4B_T2F* to = appendVertices(material, vertices.size());
    const LaneMatrix matrix(modelView);
    for (const auto& vertex : vertices) transformVertex(*to++, vertex, matrix);

    // Worked out after appendVertices, which may have flushed and restarted the count. With two
    // quads queued, three new vertices make first 8: the quads get their 12 indices, then the
    // triangle gets 8, 9, 10, so the drawing order holds.
    const size_t first = vertexCount_ - vertices.size();
    appendQuadIndices(indices_, indexedVertices_, first);
    for (const uint16_t index : indices) indices_.push_back(static_cast<uint16_t>(first + index));
    indexedVertices_ = vertexCount_;
}

void Renderer::drawSolidRect(const Rect& rect, Color4B color, const Mat4& modelView) {
    drawQuad({}, makeQuad(rect, color), modelView);
}

// Reserves vertices that the caller must fill before the next call, which may flush them or move
// the storage. A batch of 65,532 still takes a quad, and the one after that flushes. The storage
// grows to powers of two, so vertexCount_, not its size, tells what is queued.
inline V3F_C4B_T2F* Renderer::appendVertices(const Material& material, size_t count) {
    if (material != material_ || vertexCount_ + count > kMaxVertices) [[unlikely]] {
        flush();
        material_ = material;
    }
    if (vertexCount_ + count > vertices_.size()) [[unlikely]] {
        vertices_.resize(std::bit_ceil(vertexCount_ + count));
    }
    return vertices_.data() + std::exchange(vertexCount_, vertexCount_ + count);
}

void Renderer::flush() {
    if (vertexCount_ == 0) return;
    recordQueued();
    // A batch whose material cannot be bound is dropped, yet still counts as work taken.
    if (bindMaterial()) submitBatch();
    workTaken_ += vertexCount_;
    vertexCount_ = indexedVertices_ = recordedVertices_ = 0;
    indices_.clear();
}

void Renderer::startRecording() {
    // Vertices queued so far belong to the enclosing recording, if there is one, and not to the
    // new one.
    recordQueued();
    // Inverted infinities let the first point set both corners, and make a recording without
    // points fail the test in stopRecording.
    recordings_.emplace_back(Vec2{INFINITY, INFINITY}, Vec2{-INFINITY, -INFINITY});
}

std::optional<Rect> Renderer::stopRecording() {
    recordQueued();
    const auto [low, high] = recordings_.back();
    recordings_.pop_back();
    if (!(low.x <= high.x && low.y <= high.y)) return std::nullopt;
    // The outer recording will not meet these vertices again, as recordQueued has moved past them,
    // so it takes over the inner bounds.
    if (!recordings_.empty()) record(low, high);
    return Rect{low, {high.x - low.x, high.y - low.y}};
}

void Renderer::record(Vec2 low, Vec2 high) const {
    auto& [lowest, highest] = recordings_.back();
    lowest = {std::min(lowest.x, low.x), std::min(lowest.y, low.y)};
    highest = {std::max(highest.x, high.x), std::max(highest.y, high.y)};
}

void Renderer::recordEverywhere() const {
    record({-kEverywhere, -kEverywhere}, {kEverywhere, kEverywhere});
}

// A point (x, y, 0) gets z = x * [0].z + y * [1].z + [3].z, so three zeros keep the whole plane at
// z = 0. The result is true so that isInView can return it and the node gets drawn.
bool Renderer::record(const Rect& rect, const Mat4& modelView) const {
    if (modelView[0].z != 0 || modelView[1].z != 0 || modelView[3].z != 0) {
        recordEverywhere();
    } else {
        const Rect bounds = transformRect(modelView, rect);
        record(bounds.origin, {bounds.getMaxX(), bounds.getMaxY()});
    }
    return true;
}

void Renderer::recordQueued() {
    // The mark moves on without a recording too. If 8 vertices are queued before one starts and 4
    // after, it covers only vertices 8 to 11.
    if (recordings_.empty()) {
        recordedVertices_ = vertexCount_;
        return;
    }
    for (; recordedVertices_ < vertexCount_; ++recordedVertices_) {
        const Vec3& at = vertices_[recordedVertices_].vertices;
        if (at.z == 0) {
            record({at.x, at.y}, {at.x, at.y});
        } else {
            recordEverywhere();
        }
    }
}

bool Renderer::bindMaterial() {
    if (const Texture2D* texture = material_.texture) {
        // Sampling the texture that is being drawn into has no defined result.
        if (!texture->getName() || (state_.target && texture == state_.target->getTexture())) return false;
        glBindTexture(GL_TEXTURE_2D, texture->getName());
    }

    // Drawing at alpha 0.5 onto a clear target stores 0.5 with a factor of one, where a factor of
    // source alpha would store 0.25.
    const BlendFunc blend = material_.blend;
    gl::setEnabled(GL_BLEND, blend != kBlendDisabled);
    // Coverage adds up the same way for straight alpha as for premultiplied, or a target would end up too transparent.
    glBlendFuncSeparate(blend.src, blend.dst, blend == kBlendStraightAlpha ? GL_ONE : blend.src, blend.dst);

    GLProgram* program = material_.program ? material_.program : GLProgram::getTextured();
    // Without a texture the flat colour program is taken, even if the material names another.
    if (!material_.texture) program = GLProgram::getFlatColor();
    return program->use(glm::value_ptr(state_.viewProjection), state_.alphaThreshold);
}

void Renderer::submitBatch() {
    // Must come first, because its first call also creates the index buffers. Six batches in a
    // frame use slots 0, 1, 2, 3, 0, 1.
    bindVertexBuffer(batchInFrame_++ % vertexBuffers_.size());
    upload(GL_ARRAY_BUFFER, vertices_.data(), vertexCount_, GL_STREAM_DRAW);

    // Holds for quads alone: 12 vertices make 3 quads and 18 indices.
    size_t indexCount = vertexCount_ / 4 * kQuadIndices.size();
    if (indices_.empty()) {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndexBuffer_);
    } else {
        appendQuadIndices(indices_, indexedVertices_, vertexCount_);
        indexCount = indices_.size();
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
        upload(GL_ELEMENT_ARRAY_BUFFER, indices_.data(), indexCount, GL_STREAM_DRAW);
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_SHORT, nullptr);
    ++statistics_.drawCalls;
    statistics_.vertices += vertexCount_;
}

void Renderer::createBuffers() {
    for (uint32_t& buffer : vertexBuffers_) buffer = gl::create(glGenBuffers);
    indexBuffer_ = gl::create(glGenBuffers);
    quadIndexBuffer_ = gl::create(glGenBuffers);
    atShutdown([this] {
        // Queued vertices still need the buffers, so they are drawn before the buffers go.
        flush();
        boundVertexBuffer_ = kNoBuffer;
        for (uint32_t& buffer : vertexBuffers_) gl::destroy(glDeleteBuffers, buffer);
        for (uint32_t* buffer : {&indexBuffer_, &quadIndexBuffer_}) gl::destroy(glDeleteBuffers, *buffer);
    });

    std::vector<uint16_t> quadIndices;
    // Covers the largest batch, 65,536 vertices or 98,304 indices, so one upload serves every
    // batch of quads.
    appendQuadIndices(quadIndices, 0, kMaxVertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndexBuffer_);
    upload(GL_ELEMENT_ARRAY_BUFFER, quadIndices.data(), quadIndices.size(), GL_STATIC_DRAW);
}

void Renderer::bindVertexBuffer(size_t slot) {
    if (!quadIndexBuffer_) createBuffers();
    // glVertexAttribPointer ties an attribute to the buffer bound at that moment, so another
    // buffer needs all three described again. Code that binds an array buffer elsewhere must reset
    // boundVertexBuffer_ to kNoBuffer.
    if (std::exchange(boundVertexBuffer_, slot) == slot) return;
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffers_[slot]);
    describeAttribute(gl::kPosition, 3, GL_FLOAT, offsetof(V3F_C4B_T2F, vertices));
    describeAttribute(gl::kColor, 4, GL_UNSIGNED_BYTE, offsetof(V3F_C4B_T2F, colors));
    describeAttribute(gl::kTexCoord, 2, GL_FLOAT, offsetof(V3F_C4B_T2F, texCoords));
}

void Renderer::finishWith(const Texture2D* texture) {
    // Queued vertices may sample this texture or be meant for the target it backs, so they must be
    // drawn before it changes.
    if (texture == material_.texture || (state_.target && texture == state_.target->getTexture())) flush();
}

void Renderer::clear(Color4F color) {
    // glClear acts at once, so without this flush what was queued earlier would land on top of the
    // cleared surface.
    flush();
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
    clearDepth();
}

void Renderer::clearDepth() {
    flush();
    if (state_.depthTest) glClear(GL_DEPTH_BUFFER_BIT);
}

std::vector<uint8_t> Renderer::readPixels(PixelRect area) {
    const int limit = Texture2D::getMaxSize();
    if (area.width <= 0 || area.height <= 0 || area.width > limit || area.height > limit) return {};

    flush();
    const auto rowBytes = static_cast<ptrdiff_t>(area.width) * 4;
    std::vector<uint8_t> pixels(rowBytes * area.height);
    glReadPixels(area.x, area.y, area.width, area.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // OpenGL returns the bottom row first, so rows swap from both ends until they meet. With three
    // rows, the middle one stays.
    for (auto top = pixels.begin(), bottom = pixels.end() - rowBytes; top < bottom;
         top += rowBytes, bottom -= rowBytes) {
        std::swap_ranges(top, top + rowBytes, bottom);
    }
    return pixels;
}

BlendFunc Renderer::getDefaultBlend(const Texture2D* texture) const {
    if (!alphaBlending_) return kBlendDisabled;
    return texture && texture->hasPremultipliedAlpha() ? kBlendPremultiplied : kBlendStraightAlpha;
}

size_t Renderer::getLiveGLObjectCount() {
    return gl::liveObjects;
}

}  // namespace vantor2d
