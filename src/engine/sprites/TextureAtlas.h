#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"

namespace vantor2d {

// A texture and an array of quads that are drawn in one call. The first getTotalQuads() of them are in use.
// An index or amount out of range throws std::out_of_range and changes nothing.
class TextureAtlas : public Ref {
public:
    using Quad = V3F_C4B_T2F_Quad;

    static constexpr size_t kMaxCapacity = size_t{1} << 20;

    // Both start afresh with no quad in use. False when there is no texture or the capacity is absurd.
    bool initWithFile(const std::string& name, size_t capacity);
    bool initWithTexture(Texture2D* texture, size_t capacity);

    Texture2D* getTexture() const { return texture_.get(); }
    void setTexture(Texture2D* texture) { texture_ = texture; }

    size_t getTotalQuads() const { return total_; }
    size_t getCapacity() const { return quads_.size(); }
    std::span<Quad> getQuads() { return {quads_.data(), total_}; }
    // Quads past the new capacity are lost. False when it is absurd.
    bool resizeCapacity(size_t capacity);

    // Any index within the capacity; the quads up to it come into use.
    void updateQuad(const Quad& quad, size_t index);
    void insertQuad(const Quad& quad, size_t index) { insertQuads({&quad, 1}, index); }
    void insertQuads(std::span<const Quad> quads, size_t index);
    void removeQuadAtIndex(size_t index) { removeQuadsAtIndex(index, 1); }
    void removeQuadsAtIndex(size_t index, size_t amount);
    void removeAllQuads() { total_ = 0; }
    void increaseTotalQuadsWith(size_t amount);
    void fillWithEmptyQuadsFromIndex(size_t index, size_t amount);

    // Reorders the quads in use, so that the chosen ones start at newIndex.
    void moveQuadsFromIndex(size_t index, size_t amount, size_t newIndex);
    void insertQuadFromIndex(size_t index, size_t newIndex) { moveQuadsFromIndex(index, 1, newIndex); }
    // Copies the quads in use from index on over those at newIndex, anywhere within the capacity. With
    // increaseTotalQuadsWith it opens a gap.
    void moveQuadsFromIndex(size_t index, size_t newIndex);

    // Draw at once, in world coordinates.
    void drawNumberOfQuads(size_t amount, size_t start = 0);
    void drawQuads() { drawNumberOfQuads(total_); }

private:
    RefPtr<Texture2D> texture_;
    std::vector<Quad> quads_;
    size_t total_ = 0;
};

}  // namespace vantor2d
