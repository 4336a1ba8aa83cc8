/*
 * Keeps an array of quads of which the first total_ are in use and the rest are spare. Inserting
 * and removing shift the quads behind the place and then adjust the total. Nothing here grows the
 * array on demand: callers must resize first, or the range check throws before any quad is
 * changed.
 */
#include "engine/sprites/TextureAtlas.h"

#include <algorithm>
#include <stdexcept>

#include "engine/render/Renderer.h"
#include "engine/sprites/TextureCache.h"

namespace vantor2d {
namespace {

void requireRange(size_t index, size_t amount, size_t limit) {
    // Subtracts instead of adding, since index plus amount could wrap around and pass.
    if (index > limit || amount > limit - index) throw std::out_of_range("the atlas has no such quads");
}

}  // namespace

bool TextureAtlas::initWithFile(const std::string& name, size_t capacity) {
    return initWithTexture(TextureCache::getInstance().addImage(name), capacity);
}

bool TextureAtlas::initWithTexture(Texture2D* texture, size_t capacity) {
    if (!texture || capacity > kMaxCapacity) return false;
    texture_ = texture;
    quads_.assign(capacity, {});
    total_ = 0;
    return true;
}

bool TextureAtlas::resizeCapacity(size_t capacity) {
    if (capacity > kMaxCapacity) return false;
    quads_.resize(capacity);
    total_ = std::min(total_, capacity);
    return true;
}

void TextureAtlas::updateQuad(const Quad& quad, size_t index) {
    // Checked against the capacity, not the total: with 2 quads in use, writing index 5 raises the
    // total to 6.
    requireRange(index, 1, getCapacity());
    quads_[index] = quad;
    total_ = std::max(total_, index + 1);
}

void TextureAtlas::insertQuads(std::span<const Quad> quads, size_t index) {
    requireRange(index, 0, total_);
    // With 4 in use, inserting 2 at index 1 moves quads 1 to 3 up to 3 to 5, which needs a
    // capacity of 6.
    moveQuadsFromIndex(index, index + quads.size());
    std::ranges::copy(quads, quads_.data() + index);
    total_ += quads.size();
}

void TextureAtlas::removeQuadsAtIndex(size_t index, size_t amount) {
    requireRange(index, amount, total_);
    moveQuadsFromIndex(index + amount, index);
    total_ -= amount;
}

void TextureAtlas::increaseTotalQuadsWith(size_t amount) {
    requireRange(total_, amount, getCapacity());
    total_ += amount;
}

void TextureAtlas::fillWithEmptyQuadsFromIndex(size_t index, size_t amount) {
    requireRange(index, amount, getCapacity());
    std::fill_n(quads_.data() + index, amount, Quad{});
}

void TextureAtlas::moveQuadsFromIndex(size_t index, size_t amount, size_t newIndex) {
    requireRange(index, amount, total_);
    requireRange(newIndex, amount, total_);
    Quad* const from = quads_.data() + index;
    Quad* const to = quads_.data() + newIndex;
    // The quads passed over slide into the gap and none is lost: moving 2 from 0 to 3 turns a b c
    // d e into c d e a b.
    if (to < from) {
        std::rotate(to, from, from + amount);
    } else {
        std::rotate(from, from + amount, to + amount);
    }
}

void TextureAtlas::moveQuadsFromIndex(size_t index, size_t newIndex) {
    requireRange(index, 0, total_);
    const size_t amount = total_ - index;
    requireRange(newIndex, amount, getCapacity());
    Quad* const from = quads_.data() + index;
    Quad* const to = quads_.data() + newIndex;
    // The ranges may overlap, so the copy runs forwards when moving down and backwards when moving
    // up, or it would overwrite quads not yet copied. The total is left to the caller.
    if (to < from) std::copy(from, from + amount, to);
    if (to > from) std::copy_backward(from, from + amount, to + amount);
}

void TextureAtlas::drawNumberOfQuads(size_t amount, size_t start) {
    requireRange(start, amount, total_);
    if (!texture_) return;
    Renderer& renderer = Renderer::getInstance();
    renderer.drawQuads({texture_.get(), renderer.getDefaultBlend(texture_.get())}, getQuads().subspan(start, amount),
                       kIdentity);
    renderer.flush();
}

}  // namespace vantor2d
