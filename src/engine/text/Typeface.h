#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct FT_FaceRec_;

namespace vantor2d {

class Typeface;

// The shape that stands for a character. Its typeface may be a fallback for the one that was asked.
struct Glyph {
    Typeface* typeface = nullptr;
    uint32_t index = 0;
    float advance = 0;  // In ems.
};

// How a glyph is turned into pixels. All three are in pixels.
struct GlyphStyle {
    float size = 0;
    int outline = 0;
    int blur = 0;
};

// Coverage, top row first. `left` and `top` lead from the pen to the top-left corner, y upwards.
struct GlyphBitmap {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<uint8_t> coverage;
};

// One scalable face of a font file, at no particular size. Shared by the font library and the labels that use it.
class Typeface {
public:
    // Both give null for anything but a usable scalable font.
    static std::shared_ptr<Typeface> openFile(const std::string& path, int faceIndex);
    static std::shared_ptr<Typeface> openBytes(std::string bytes);

    Typeface(const Typeface&) = delete;
    Typeface& operator=(const Typeface&) = delete;
    ~Typeface();

    // Never reused, unlike an address.
    uint64_t getId() const { return id_; }
    // In ems; the descender is negative.
    float getAscender() const;
    float getDescender() const;
    // Remembered, since FreeType searches the font's table each time.
    float getKerning(uint32_t leftIndex, uint32_t rightIndex);

    // Turns to the machine's other fonts for a character that this one lacks. Valid for as long as this typeface.
    const Glyph& getGlyph(char32_t character);

    // Empty for a blank glyph, a broken one, and one whose sides would pass `maxSide`.
    GlyphBitmap rasterize(uint32_t index, const GlyphStyle& style, int maxSide);

private:
    Typeface();

    bool isUsable() const;
    float toEms(long fontUnits) const;

    uint64_t id_;
    std::string bytes_;
    FT_FaceRec_* face_ = nullptr;
    bool hasKerning_ = false;
    std::unordered_map<char32_t, Glyph> glyphs_;
    // Most text is ASCII, which skips the hashing. The glyphs stay where they are in the map.
    std::array<const Glyph*, 128> asciiGlyphs_{};
    // The pairs asked for last, each in the one slot that its indices give. Most text needs few, and a font with a
    // large table must not fill memory.
    struct KerningPair {
        uint64_t pair = ~uint64_t{0};
        float kerning = 0;
    };
    std::vector<KerningPair> kerning_;
};

}  // namespace vantor2d
