#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Protocols.h"
#include "engine/text/Font.h"
#include "engine/text/GlyphMesh.h"

namespace vantor2d {

// An unknown number aligns like the first.
enum class TextHAlignment : int32_t { Left, Center, Right };
enum class TextVAlignment : int32_t { Top, Center, Bottom };

// Everything about a label but its text. Lengths are in pixels.
struct LabelStyle {
    struct Outline {
        Color4B color;
        int width = 0;
    };
    struct Shadow {
        Color4B color;
        Size offset;
        int blurRadius = 0;
    };

    // A font file of the game, or a family of the machine. Empty is the default font.
    std::string fontName;
    float fontSize = 12;
    // A side that is not positive follows the text.
    Size dimensions;
    bool wraps = true;
    // Not positive: the font's own.
    float lineHeight = 0;
    TextHAlignment horizontalAlignment = TextHAlignment::Left;
    TextVAlignment verticalAlignment = TextVAlignment::Top;
    Color4B textColor{255, 255, 255, 255};
    std::optional<Outline> outline;
    std::optional<Shadow> shadow;
    std::optional<Color4B> glow;
};

// UTF-8 text, anchored at its centre. Its content size is always up to date, and leaves the effects out; glyphs are
// placed as the text is measured, and looked up in the atlas only once it comes into view. The node's colour tints the
// letters, not the effects.
class Label : public Node, public LabelProtocol {
public:
    static constexpr size_t kMaxTextBytes = size_t{1} << 18;

    Label();
    static RefPtr<Label> create(const std::string& text, const std::string& fontName, float fontSize);

    const std::string& getString() const override { return text_; }
    // Throws std::length_error past kMaxTextBytes.
    void setString(const std::string& text) override;

    const LabelStyle& getStyle() const { return style_; }
    void setStyle(const LabelStyle& style);

    const std::string& getFontName() const { return style_.fontName; }
    void setFontName(const std::string& name);
    float getFontSize() const { return style_.fontSize; }
    void setFontSize(float size) { reflow(style_.fontSize, size); }
    Size getDimensions() const { return style_.dimensions; }
    void setDimensions(Size dimensions) { reflow(style_.dimensions, dimensions); }
    // A label that does not wrap grows wider than its dimensions when its text is.
    void setWrapEnabled(bool wraps) { reflow(style_.wraps, wraps); }
    void setLineHeight(float height) { reflow(style_.lineHeight, height); }
    void setHorizontalAlignment(TextHAlignment alignment) { reflow(style_.horizontalAlignment, alignment); }
    void setVerticalAlignment(TextVAlignment alignment) { reflow(style_.verticalAlignment, alignment); }
    Color4B getTextColor() const { return style_.textColor; }
    void setTextColor(Color4B color) { style_.textColor = color; }

    void enableOutline(Color4B color, int width);
    void enableShadow(Color4B color, Size offset, int blurRadius);
    void enableGlow(Color4B color);
    void disableEffect();

    void draw(Renderer& renderer, const Mat4& transform) override;

protected:
    // Where the text begins and where its last line ends: one line high, and of no width.
    Rect getTextStart() const {
        return {{textBox_.getMinX(), textBox_.getMaxY() - textEnd_.size.height}, textEnd_.size};
    }
    Rect getTextEnd() const { return textEnd_; }
    virtual Color4B getLetterColor() const { return style_.textColor; }

private:
    struct Effects {
        std::optional<GlyphMesh> shadow, glow, outline;
    };

    template <class T>
    void reflow(T& field, T value) {
        if (std::exchange(field, value) != value) measure();
    }

    Font getFont();
    float getLineHeight(const Font& font) const;
    float getLineStart(float lineWidth) const;
    // The lines are in a buffer that all labels share.
    const std::vector<Font::Line>& layOut(const Font& font);
    void measure();
    bool hasFreshMeshes() const;
    void buildMeshes();
    void updateInkBounds();
    void forgetMeshes();

    // What a frame reads of a label in view comes first, so that it touches few cache lines.
    GlyphMesh letters_;
    Rect inkBounds_;
    bool meshesFresh_ = false;
    // Null while there are none. Kept, like the letters, when the text changes, so that a label that is set anew every
    // frame need not allocate.
    std::unique_ptr<Effects> effects_;
    std::string text_;
    LabelStyle style_;
    std::shared_ptr<Typeface> typeface_;
    Size frame_;
    Rect textBox_;
    Rect textEnd_;
    std::vector<PlacedGlyph> glyphs_;
};

}  // namespace vantor2d
