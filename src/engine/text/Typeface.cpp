/*
 * Opens a font with FreeType and gives its metrics in ems, which hold at every size, and its
 * glyphs as coverage bitmaps at one size. getGlyph finds a character's index and the typeface it
 * belongs to, which may be a fallback; the index means something only there, so rasterize must be
 * called on that typeface. The caches and the size set on the face are shared without a lock, so
 * calls on one typeface must not overlap.
 */
#include "engine/text/Typeface.h"

#include <freetype/freetype.h>
#include <freetype/ftadvanc.h>
#include <freetype/ftglyph.h>
#include <freetype/ftstroke.h>

#include <algorithm>
#include <cmath>

#include "engine/text/FontLibrary.h"

namespace vantor2d {
namespace {

// FreeType measures in fixed point: 12.5 pixels are 800 units.
constexpr int kUnitsPerPixel = 64;
constexpr int kKerningBits = 10;
// No real font comes near it; a damaged one must not make a label miles long.
constexpr float kMaxEms = 8;

// Never closed: a label may keep its face until the process ends.
FT_Library freeType() {
    static FT_Library library = [] {
        FT_Library opened = nullptr;
        FT_Init_FreeType(&opened);
        return opened;
    }();
    return library;
}

// FreeType's transformations replace the glyph that they are given.
struct OwnedGlyph {
    FT_Glyph glyph = nullptr;
    ~OwnedGlyph() { FT_Done_Glyph(glyph); }
};

void thicken(FT_Glyph& glyph, int pixels) {
    FT_Stroker stroker = nullptr;
    if (FT_Stroker_New(freeType(), &stroker) != 0) return;
    FT_Stroker_Set(stroker, pixels * kUnitsPerPixel, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    // Frees the old outline and puts the outer border in its place, hence the reference.
    FT_Glyph_StrokeBorder(&glyph, stroker, /*inside=*/0, /*destroy=*/1);
    FT_Stroker_Done(stroker);
}

// Blurs each row with a triangular kernel and writes it as a column, so that two passes blur both ways.
std::vector<uint8_t> blurAndTranspose(const std::vector<uint8_t>& source, int width, int height, int radius) {
    std::vector<uint8_t> result(source.size());
    // For radius 2 the weights are 1, 2, 3, 2, 1, which add up to 9. Near an edge the missing
    // neighbours count as 0, so the sum never passes 255 * 9.
    const int totalWeight = (radius + 1) * (radius + 1);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int sum = 0;
            for (int near = std::max(0, x - radius); near <= std::min(width - 1, x + radius); ++near) {
                sum += source[y * width + near] * (radius + 1 - std::abs(near - x));
            }
            result[x * height + y] = static_cast<uint8_t>(sum / totalWeight);
        }
    }
    return result;
}

GlyphBitmap copyAndBlur(const FT_BitmapGlyphRec& source, int blur) {
    const int width = static_cast<int>(source.bitmap.width);
    const int height = static_cast<int>(source.bitmap.rows);
    // The blur needs a margin on each side: 10 by 12 with a blur of 4 becomes 18 by 20, and its
    // corner moves 4 left and 4 up.
    GlyphBitmap result{source.left - blur, source.top + blur, width + 2 * blur, height + 2 * blur};
    result.coverage.resize(static_cast<size_t>(result.width) * result.height);
    for (int y = 0; y < height; ++y) {
        std::copy_n(source.bitmap.buffer + y * source.bitmap.pitch, width,
                    &result.coverage[(y + blur) * result.width + blur]);
    }
    if (blur > 0) {
        // The first pass swaps the sides, so the second takes height as its width and turns the
        // image back.
        const auto columns = blurAndTranspose(result.coverage, result.width, result.height, blur);
        result.coverage = blurAndTranspose(columns, result.height, result.width, blur);
    }
    return result;
}

}  // namespace

Typeface::Typeface() {
    static uint64_t lastId = 0;
    id_ = ++lastId;
}

Typeface::~Typeface() {
    if (face_) FT_Done_Face(face_);
}

std::shared_ptr<Typeface> Typeface::openFile(const std::string& path, int faceIndex) {
    std::shared_ptr<Typeface> typeface(new Typeface);
    FT_New_Face(freeType(), path.c_str(), faceIndex, &typeface->face_);
    if (!typeface->isUsable()) return nullptr;
    typeface->hasKerning_ = FT_HAS_KERNING(typeface->face_);
    return typeface;
}

std::shared_ptr<Typeface> Typeface::openBytes(std::string bytes) {
    std::shared_ptr<Typeface> typeface(new Typeface);
    // FreeType reads this memory without copying it, so the bytes must be in their final place
    // before the face is opened and stay until it is closed.
    typeface->bytes_ = std::move(bytes);
    FT_New_Memory_Face(freeType(), reinterpret_cast<const FT_Byte*>(typeface->bytes_.data()),
                       static_cast<FT_Long>(typeface->bytes_.size()), 0, &typeface->face_);
    if (!typeface->isUsable()) return nullptr;
    typeface->hasKerning_ = FT_HAS_KERNING(typeface->face_);
    return typeface;
}

bool Typeface::isUsable() const {
    // toEms divides by units_per_EM, and getGlyph needs a charmap.
    return face_ && FT_IS_SCALABLE(face_) && face_->units_per_EM > 0 && face_->charmap;
}

float Typeface::toEms(long fontUnits) const {
    return std::clamp(static_cast<float>(fontUnits) / static_cast<float>(face_->units_per_EM), -kMaxEms, kMaxEms);
}

float Typeface::getAscender() const {
    return toEms(face_->ascender);
}

float Typeface::getDescender() const {
    return toEms(face_->descender);
}

float Typeface::getKerning(uint32_t leftIndex, uint32_t rightIndex) {
    if (!hasKerning_) return 0;
    const uint64_t pair = uint64_t{leftIndex} << 32 | rightIndex;
    if (kerning_.empty()) kerning_.resize(size_t{1} << kKerningBits);
    // The top ten bits of the hash pick one of 1024 slots. Pairs that share a slot replace each
    // other, so the whole pair is compared.
    KerningPair& slot = kerning_[((leftIndex * 0x9E3779B1u) ^ rightIndex) * 0x85EBCA6Bu >> (32 - kKerningBits)];
    if (slot.pair == pair) return slot.kerning;

    FT_Vector kerning{};
    FT_Get_Kerning(face_, leftIndex, rightIndex, FT_KERNING_UNSCALED, &kerning);
    slot = {pair, toEms(kerning.x)};
    return slot.kerning;
}

const Glyph& Typeface::getGlyph(char32_t character) {
    const bool ascii = character < asciiGlyphs_.size();
    if (ascii && asciiGlyphs_[character]) return *asciiGlyphs_[character];
    if (const auto known = glyphs_.find(character); known != glyphs_.end()) return known->second;

    Glyph glyph{this, FT_Get_Char_Index(face_, character)};
    // Index 0 is the font's shape for a missing character; it stays when no fallback is found.
    if (glyph.index == 0) {
        if (Typeface* fallback = FontLibrary::getInstance().findFallback(character)) {
            glyph = {fallback, FT_Get_Char_Index(fallback->face_, character)};
        }
    }
    FT_Fixed advance = 0;
    // Comes after the choice of typeface, since a fallback has its own units per em.
    FT_Get_Advance(glyph.typeface->face_, glyph.index, FT_LOAD_NO_SCALE, &advance);
    glyph.advance = glyph.typeface->toEms(advance);
    // asciiGlyphs_ and labels keep pointers to this entry, so glyphs_ must not move its entries as
    // it grows.
    const Glyph& kept = glyphs_[character] = glyph;
    if (ascii) asciiGlyphs_[character] = &kept;
    return kept;
}

GlyphBitmap Typeface::rasterize(uint32_t index, const GlyphStyle& style, int maxSide) {
    OwnedGlyph owned;
    if (FT_Set_Char_Size(face_, 0, std::lround(style.size * kUnitsPerPixel), 0, 0) != 0 ||
        FT_Load_Glyph(face_, index, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0 ||
        FT_Get_Glyph(face_->glyph, &owned.glyph) != 0) {
        return {};
    }
    if (style.outline > 0) thicken(owned.glyph, style.outline);

    FT_BBox box;
    // Measured after the outline and before the bitmap, so that nothing too large is rendered. A
    // box of 100 by 60 with a blur of 4 counts as 108.
    FT_Glyph_Get_CBox(owned.glyph, FT_GLYPH_BBOX_PIXELS, &box);
    if (std::max(box.xMax - box.xMin, box.yMax - box.yMin) + 2 * style.blur > maxSide) return {};
    if (FT_Glyph_To_Bitmap(&owned.glyph, FT_RENDER_MODE_NORMAL, nullptr, /*destroy=*/1) != 0) return {};

    const auto& rendered = *reinterpret_cast<FT_BitmapGlyph>(owned.glyph);
    if (rendered.bitmap.width == 0 || rendered.bitmap.rows == 0) return {};
    return copyAndBlur(rendered, style.blur);
}

}  // namespace vantor2d
