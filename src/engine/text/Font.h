#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/text/Typeface.h"

namespace vantor2d {

// A typeface at a size: measures text and breaks it into lines, without drawing any of it. A cheap value.
class Font {
public:
    struct Line {
        std::string_view text;
        float width = 0;
    };

    // Walks along a line. It moves by whole pixels, which keeps the glyphs sharp.
    class Pen {
    public:
        explicit Pen(const Font& font) : font_(font) {}

        // Moves past a character and gives its glyph: null for a character that shows nothing.
        const Glyph* advance(char32_t character);
        float getGlyphX() const { return glyphX_; }
        float getX() const { return x_; }

    private:
        const Font& font_;
        const Glyph* previous_ = nullptr;
        float glyphX_ = 0;
        float x_ = 0;
    };

    // Any size is taken; it is held to what can be drawn. Without a typeface all text is blank.
    Font(std::shared_ptr<Typeface> typeface, float size);

    float getSize() const { return size_; }
    float getLineHeight() const;
    // How far below the top of a line of that height the baseline lies.
    float getBaseline(float lineHeight) const;

    float measure(std::string_view line) const;

    // Breaks at "\n" and, given a positive width, after spaces and hyphens and around Chinese characters. A word that
    // is wider than that is cut.
    std::vector<Line> breakLines(std::string_view text, float maxWidth) const;
    // The same into `lines`, whose memory is used again.
    void breakLines(std::string_view text, float maxWidth, std::vector<Line>& lines) const;

private:
    Line takeLine(std::string_view& paragraph, float maxWidth) const;

    std::shared_ptr<Typeface> typeface_;
    float size_;
};

}  // namespace vantor2d
