/*
 * Walks text with a pen and derives widths and line breaks from that walk. Measuring and breaking
 * share the Pen, so both count the same kerning and rounding. breakLines splits the text at
 * newlines and lets takeLine eat each paragraph from the front until nothing is left. The
 * resulting lines are views into the caller's text, which must outlive them.
 */
#include "engine/text/Font.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Utf8.h"

namespace vantor2d {
namespace {

constexpr float kMinSize = 1;
constexpr float kMaxSize = 4096;
constexpr int kSpacesPerTab = 4;

constexpr std::u32string_view kNeverFirstInLine = U",.!?:;)]}%，。、！？：；）】》」』〉”’…％";
constexpr std::u32string_view kNeverLastInLine = U"([{（【《「『〈“‘";

bool isSpace(char32_t character) {
    return character == U' ' || character == U'\t';
}

// A tab passes this test as well, which is why the pen also asks isSpace.
bool isInvisible(char32_t character) {
    return character < U' ' || character == 0x7F || (character >= 0x200B && character <= 0x200F) ||
           (character >= 0xFE00 && character <= 0xFE0F) || character == 0xFEFF;
}

// The scripts of East Asia, which are written without spaces, and emoji.
bool standsAlone(char32_t character) {
    return (character >= 0x2E80 && character <= 0xD7AF) || (character >= 0xF900 && character <= 0xFAFF) ||
           (character >= 0xFF00 && character <= 0xFFEF) || (character >= 0x1F000 && character <= 0x3FFFF);
}

bool mayBreakBetween(char32_t left, char32_t right) {
    if (!isSpace(left) && left != U'-' && !standsAlone(left) && !standsAlone(right)) return false;
    return kNeverLastInLine.find(left) == std::u32string_view::npos &&
           kNeverFirstInLine.find(right) == std::u32string_view::npos;
}

// std::round, which the library would be called for. Pens move by small amounts.
float roundToPixel(float distance) {
    constexpr float kExactBelow = 1 << 22;
    // The negated test sends NaN to std::round too, since converting it to an integer would be
    // undefined.
    if (!(std::abs(distance) < kExactBelow)) return std::round(distance);
    const auto whole = static_cast<float>(static_cast<int32_t>(distance));
    // The conversion cut towards zero, so halves move away from it: -2.5 gives -2, then -3.
    return std::abs(distance - whole) >= 0.5f ? whole + std::copysign(1.0f, distance) : whole;
}

}  // namespace

const Glyph* Font::Pen::advance(char32_t character) {
    // Leaves previous_ alone, so an invisible character between two letters does not stop their
    // kerning.
    if (!font_.typeface_ || (isInvisible(character) && !isSpace(character))) return nullptr;

    const Glyph& glyph = font_.typeface_->getGlyph(isSpace(character) ? U' ' : character);
    // Glyph indices mean something only within their own typeface, so there is no kerning across a
    // change of typeface.
    if (previous_ && previous_->typeface == glyph.typeface) {
        x_ += roundToPixel(glyph.typeface->getKerning(previous_->index, glyph.index) * font_.size_);
    }
    glyphX_ = x_;
    // Rounds before multiplying, so a tab is exactly four spaces: an advance of 0.25 at size 18 is
    // 4.5, rounded to 5, and a tab is 20.
    x_ += roundToPixel(glyph.advance * font_.size_) * (character == U'\t' ? kSpacesPerTab : 1);
    previous_ = &glyph;
    return isSpace(character) ? nullptr : &glyph;
}

// A NaN size fails the comparison and becomes the minimum.
Font::Font(std::shared_ptr<Typeface> typeface, float size)
    : typeface_(std::move(typeface)), size_(size > kMinSize ? std::min(size, kMaxSize) : kMinSize) {}

float Font::getLineHeight() const {
    const float ems = typeface_ ? typeface_->getAscender() - typeface_->getDescender() : 1;
    return std::ceil(std::max(ems, 1.0f) * size_);
}

float Font::getBaseline(float lineHeight) const {
    const float aboveMiddle = typeface_ ? typeface_->getAscender() + typeface_->getDescender() : 0;
    // The descender is negative. With 0.8 and -0.2 at size 20 in a line of 24, the baseline is at
    // (24 + 12) / 2 = 18, which leaves 2 above and 2 below.
    return std::round((lineHeight + aboveMiddle * size_) / 2);
}

float Font::measure(std::string_view line) const {
    Pen pen(*this);
    while (!line.empty()) pen.advance(utf8::takeCharacter(line));
    return pen.getX();
}

std::vector<Font::Line> Font::breakLines(std::string_view text, float maxWidth) const {
    std::vector<Line> lines;
    breakLines(text, maxWidth, lines);
    return lines;
}

void Font::breakLines(std::string_view text, float maxWidth, std::vector<Line>& lines) const {
    lines.clear();
    // The test includes the end of the text, so empty text gives one empty line and a final
    // newline adds one.
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        std::string_view paragraph = text.substr(start, end - start);
        if (maxWidth > 0) {
            do {
                lines.push_back(takeLine(paragraph, maxWidth));
            } while (!paragraph.empty());
        } else {
            lines.push_back({paragraph, measure(paragraph)});
        }
        start = end + 1;
    }
}

// Takes at least one character. The spaces at a break belong to neither line.
Font::Line Font::takeLine(std::string_view& paragraph, float maxWidth) const {
    struct Break {
        Line line;
        std::string_view rest;
    };

    Pen pen(*this);
    Line fitting;
    Break best;
    char32_t previous = 0;
    for (std::string_view rest = paragraph; !rest.empty();) {
        // The state before this character: the line up to the last visible one, and the rest that
        // would start the next line.
        const Break here{fitting, rest};
        const char32_t character = utf8::takeCharacter(rest);
        pen.advance(character);
        // Spaces do not overflow a line or widen it; they count only once something follows them.
        if (!isSpace(character)) {
            if (mayBreakBetween(previous, character)) best = here;
            if (pen.getX() > maxWidth && !fitting.text.empty()) {
                // No usable break, so the word is cut here. The line is not empty, so each call
                // makes progress and the loop in breakLines ends. At width 50 with advances of 10,
                // "aaa bbb" overflows at the second "b" and goes back to the break after the
                // space, giving "aaa" of width 30.
                if (best.line.text.empty()) best = here;
                paragraph = best.rest;
                return best.line;
            }
            fitting = {paragraph.substr(0, paragraph.size() - rest.size()), pen.getX()};
        }
        previous = character;
    }
    paragraph = {};
    return fitting;
}

}  // namespace vantor2d
