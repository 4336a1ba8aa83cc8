#include "engine/text/GlyphAtlas.h"

#include <bit>

#include "engine/base/Shutdown.h"
#include "engine/scene/Director.h"
#include "engine/text/FontLibrary.h"

namespace vantor2d {
namespace {

// Keeps filtering from picking up a neighbour.
constexpr int kMargin = 1;
constexpr int kShelfStep = 8;
constexpr int kMaxGlyphSide = GlyphAtlas::kPageSide / 2;
// Blank glyphs fill no page, so the pages alone would not bound the table.
constexpr size_t kMaxEntries = 1 << 16;

}  // namespace

GlyphAtlas::GlyphAtlas() {
    Director::getInstance().addCachePurger([this] {
        purge();
        FontLibrary::getInstance().purge();
    });
    atShutdown([this] {
        pages_.clear();
        purge();
    });
}

GlyphAtlas& GlyphAtlas::getInstance() {
    return immortal<GlyphAtlas>();
}

size_t GlyphAtlas::HashKey::operator()(const Key& key) const {
    // Sizes are at least one pixel, so that equal ones have equal bits.
    uint64_t mixed = key.typeface * 0x9E3779B97F4A7C15u;
    for (const uint64_t part : {uint64_t{key.index}, uint64_t{std::bit_cast<uint32_t>(key.size)},
                                uint64_t{static_cast<uint32_t>(key.outline)} << 32 | static_cast<uint32_t>(key.blur)}) {
        mixed = (mixed ^ part) * 0xFF51AFD7ED558CCDu;
    }
    return static_cast<size_t>(mixed ^ mixed >> 32);
}

GlyphAtlas::Entry GlyphAtlas::find(const Glyph& glyph, const GlyphStyle& style) {
    const Key key{glyph.typeface->getId(), glyph.index, style.size, style.outline, style.blur};
    // Typeface numbers start at one, so that an empty slot matches no key.
    // The letters of a label and their outline, glow and shadow take slots of their own.
    const uint32_t mixed = (key.index * 0x9E3779B1u ^ std::bit_cast<uint32_t>(key.size) ^
                            static_cast<uint32_t>(key.outline) << 20 ^ static_cast<uint32_t>(key.blur) << 26) *
                           0x85EBCA6Bu;
    Recent& recent = recent_[mixed >> (32 - kRecentBits)];
    if (recent.key == key) return recent.entry;
    if (const auto known = entries_.find(key); known != entries_.end()) {
        recent = {key, known->second};
        return known->second;
    }

    if (entries_.size() >= kMaxEntries) purge();
    const Entry entry = add(glyph.typeface->rasterize(glyph.index, style, kMaxGlyphSide));
    recent = {key, entry};
    return entries_[key] = entry;
}

void GlyphAtlas::purge() {
    // A label may be half built, and must still be able to draw.
    for (RefPtr<Texture2D>& page : pages_) std::move(page).autorelease();
    pages_.clear();
    shelves_.clear();
    entries_.clear();
    recent_.fill({});
}

GlyphAtlas::Entry GlyphAtlas::add(const GlyphBitmap& bitmap) {
    if (bitmap.coverage.empty()) return {};
    const int width = bitmap.width + 2 * kMargin;
    const int height = bitmap.height + 2 * kMargin;
    Shelf* shelf = findShelf(width, height);
    if (!shelf) {
        if (!addPage()) return {};
        shelf = findShelf(width, height);
    }

    Texture2D* page = pages_.back().get();
    const int left = shelf->used + kMargin;
    const int top = shelf->top + kMargin;
    shelf->used += width;
    page->updateWithData(bitmap.coverage, left, top, bitmap.width, bitmap.height);

    const auto point = [](int x, int y) { return Vec2{static_cast<float>(x), static_cast<float>(y)}; };
    const Size size{static_cast<float>(bitmap.width), static_cast<float>(bitmap.height)};
    return {page, {point(bitmap.left, bitmap.top - bitmap.height), size}, point(left, top)};
}

GlyphAtlas::Shelf* GlyphAtlas::findShelf(int width, int height) {
    if (pages_.empty()) return nullptr;
    const int shelfHeight = (height + kShelfStep - 1) / kShelfStep * kShelfStep;
    for (Shelf& shelf : shelves_) {
        if (shelf.height == shelfHeight && shelf.used + width <= kPageSide) return &shelf;
    }
    const int top = shelves_.empty() ? 0 : shelves_.back().top + shelves_.back().height;
    return top + shelfHeight <= kPageSide ? &shelves_.emplace_back(Shelf{top, shelfHeight}) : nullptr;
}

bool GlyphAtlas::addPage() {
    if (pages_.size() == kMaxPages) purge();
    auto page = makeRef<Texture2D>();
    const std::vector<uint8_t> blank(size_t{kPageSide} * kPageSide);
    if (!page->initWithData(blank, PixelFormat::A8, kPageSide, kPageSide, {kPageSide, kPageSide})) return false;
    pages_.push_back(std::move(page));
    shelves_.clear();
    return true;
}

}  // namespace vantor2d
