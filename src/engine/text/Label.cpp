/*
 * Turns text and a style into placed glyphs at once, but into quads only when a draw finds the
 * label in view. Changes to text, font or layout run measure, which places the glyphs and works
 * out the frame, the text box and the ink bounds. Changes to an effect keep the glyphs and only
 * mark the meshes as old. draw tests the ink bounds, rebuilds old meshes, and paints shadow, glow,
 * outline and letters in that order, each over the last.
 */
#include "engine/text/Label.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/base/Utf8.h"
#include "engine/render/Renderer.h"
#include "engine/text/FontLibrary.h"

namespace vantor2d {
namespace {

constexpr int kMaxEffectRadius = 32;
constexpr int kGlowSpread = 2;
constexpr int kGlowBlur = 4;

// How much of the spare room comes before the text.
template <class Alignment>
float leadingShare(Alignment alignment) {
    // Of 30 spare pixels, number 0 puts none before the text, 1 puts 15 and 2 puts 30; other
    // numbers count as 0.
    const auto number = static_cast<int32_t>(alignment);
    return number == 1 || number == 2 ? static_cast<float>(number) / 2 : 0;
}

float positiveOr(float value, float otherwise) {
    return value > 0 && std::isfinite(value) ? value : otherwise;
}

int limitRadius(int radius) {
    return std::clamp(radius, 0, kMaxEffectRadius);
}

uint8_t multiply(uint8_t left, uint8_t right) {
    return static_cast<uint8_t>(left * right / 255);
}

// Unscaled text that lies between pixels, as a centred label of odd width does, would blur.
Mat4 snapToPixels(Mat4 transform) {
    // Identity in the first two columns means no scale and no turn. Then only the translation is
    // rounded: 10.5 becomes 11.
    if (transform[0] == kIdentity[0] && transform[1] == kIdentity[1]) {
        transform[3].x = std::floor(transform[3].x + 0.5f);
        transform[3].y = std::floor(transform[3].y + 0.5f);
    }
    return transform;
}

}  // namespace

Label::Label() {
    Node::setAnchorPoint({0.5f, 0.5f});
}

RefPtr<Label> Label::create(const std::string& text, const std::string& fontName, float fontSize) {
    auto label = makeRef<Label>();
    // The style goes first, while the text is empty, so the font is looked up only once there is
    // text to measure.
    label->setStyle({fontName, fontSize});
    label->setString(text);
    return label;
}

void Label::setString(const std::string& text) {
    if (text.size() > kMaxTextBytes) throw std::length_error("The text is too long for a label");
    if (text == text_) return;
    text_ = text;
    measure();
}

void Label::setStyle(const LabelStyle& style) {
    // Must come before the assignment, which would make the names equal.
    if (style.fontName != style_.fontName) typeface_.reset();
    style_ = style;
    measure();
}

void Label::setFontName(const std::string& name) {
    style_.fontName = name;
    typeface_.reset();
    measure();
}

void Label::enableOutline(Color4B color, int width) {
    style_.outline = {color, width};
    forgetMeshes();
}

void Label::enableShadow(Color4B color, Size offset, int blurRadius) {
    style_.shadow = {color, offset, blurRadius};
    forgetMeshes();
}

void Label::enableGlow(Color4B color) {
    style_.glow = color;
    forgetMeshes();
}

void Label::disableEffect() {
    style_.outline.reset();
    style_.shadow.reset();
    style_.glow.reset();
    forgetMeshes();
}

// An empty label looks no font up.
Font Label::getFont() {
    if (!typeface_ && !text_.empty()) typeface_ = FontLibrary::getInstance().find(style_.fontName);
    return {typeface_, style_.fontSize};
}

float Label::getLineHeight(const Font& font) const {
    return positiveOr(style_.lineHeight, font.getLineHeight());
}

float Label::getLineStart(float lineWidth) const {
    // Whole pixels: a line of 50 centred in 101 starts at 25, not 25.5.
    return std::floor((frame_.width - lineWidth) * leadingShare(style_.horizontalAlignment));
}

// Each glyph's pen is first its distance from the start of its line and the number of that line. A line that does not
// wrap is measured as it is laid out.
const std::vector<Font::Line>& Label::layOut(const Font& font) {
    // The next layOut on this thread overwrites the lines, so measure must finish with them first.
    thread_local std::vector<Font::Line> lines;
    glyphs_.clear();
    const auto place = [&](std::string_view text, float line) {
        Font::Pen pen(font);
        while (!text.empty()) {
            if (const Glyph* glyph = pen.advance(utf8::takeCharacter(text))) {
                glyphs_.push_back({glyph, {pen.getGlyphX(), line}});
            }
        }
        return pen.getX();
    };

    if (style_.wraps && style_.dimensions.width > 0) {
        font.breakLines(text_, style_.dimensions.width, lines);
        for (size_t line = 0; line < lines.size(); ++line) place(lines[line].text, static_cast<float>(line));
        return lines;
    }
    lines.clear();
    // The end itself is a valid start, so empty text gives one empty line, and text that ends in a
    // newline gets a last empty one. measure relies on this when it reads the first and last
    // lines.
    for (size_t start = 0; start <= text_.size();) {
        const size_t end = std::min(text_.find('\n', start), text_.size());
        const std::string_view paragraph = std::string_view(text_).substr(start, end - start);
        lines.push_back({paragraph, place(paragraph, static_cast<float>(lines.size()))});
        start = end + 1;
    }
    return lines;
}

void Label::measure() {
    meshesFresh_ = false;
    const Font font = getFont();
    const auto& lines = layOut(font);
    const float lineHeight = getLineHeight(font);
    const Size block{std::ranges::max(lines, {}, &Font::Line::width).width,
                     lineHeight * static_cast<float>(lines.size())};

    // Empty text has no height of its own, though its block counts one line.
    frame_ = {positiveOr(style_.dimensions.width, block.width),
              positiveOr(style_.dimensions.height, text_.empty() ? 0 : block.height)};
    if (!style_.wraps) frame_.width = std::max(frame_.width, block.width);

    // Heights count upwards from the bottom: a block of 40 centred in 100 has its top at 70 and
    // its bottom at 30.
    const float top =
        frame_.height - std::floor((frame_.height - block.height) * leadingShare(style_.verticalAlignment));
    textBox_ = {{getLineStart(block.width), top - block.height}, block};
    textEnd_ = {{getLineStart(lines.back().width) + lines.back().width, textBox_.getMinY()}, {0, lineHeight}};

    size_t line = 0;
    float start = getLineStart(lines.front().width);
    float baseline = textBox_.getMaxY() - font.getBaseline(lineHeight);
    for (PlacedGlyph& glyph : glyphs_) {
        for (; static_cast<float>(line) < glyph.pen.y; start = getLineStart(lines[++line].width)) {
            baseline -= lineHeight;
        }
        // Replaces the line number by the baseline, so this loop can run only once after each
        // layOut.
        glyph.pen = {start + glyph.pen.x, baseline};
    }
    updateInkBounds();
    setContentSize(frame_);
}

// The coats reach past the letters.
void Label::forgetMeshes() {
    // No effect moves a glyph, so measure is not needed.
    meshesFresh_ = false;
    updateInkBounds();
    reportChange();
}

bool Label::hasFreshMeshes() const {
    const auto isStale = [](const std::optional<GlyphMesh>& mesh) { return mesh && mesh->isStale(); };
    return meshesFresh_ && !letters_.isStale() &&
           (!effects_ || (!isStale(effects_->outline) && !isStale(effects_->glow) && !isStale(effects_->shadow)));
}

void Label::buildMeshes() {
    const Font font = getFont();
    const auto& glyphs = glyphs_;
    const float size = font.getSize();
    const int outline = style_.outline ? limitRadius(style_.outline->width) : 0;
    const auto build = [&glyphs](std::optional<GlyphMesh>& mesh, bool needed, GlyphStyle style, Vec2 offset) {
        if (!needed) return mesh.reset();
        if (!mesh) mesh.emplace();
        mesh->build(glyphs, style, offset);
    };

    letters_.build(glyphs, {size}, {});
    const auto& shadow = style_.shadow;
    if (outline > 0 || style_.glow || shadow) {
        if (!effects_) effects_ = std::make_unique<Effects>();
        build(effects_->outline, outline > 0, {size, outline}, {});
        // Starts from the outline, so that it shows around it: an outline of 3 gives a glow of 5,
        // blurred by 4.
        build(effects_->glow, style_.glow.has_value(), {size, outline + kGlowSpread, kGlowBlur}, {});
        build(effects_->shadow, shadow.has_value(), {size, outline, shadow ? limitRadius(shadow->blurRadius) : 0},
              shadow ? Vec2{shadow->offset.width, shadow->offset.height} : Vec2{});
    } else {
        effects_.reset();
    }
    // Speaks only of the label's own changes; pages dropped by the atlas are found by isStale.
    meshesFresh_ = true;
}

// Generous: glyphs reach past their advance, and effects past the glyphs.
void Label::updateInkBounds() {
    float reach = textEnd_.size.height;
    if (style_.outline) reach += static_cast<float>(limitRadius(style_.outline->width));
    if (style_.glow) reach += kGlowSpread + kGlowBlur;
    if (const auto& shadow = style_.shadow) {
        reach += std::max(std::abs(shadow->offset.width), std::abs(shadow->offset.height)) +
                 static_cast<float>(limitRadius(shadow->blurRadius));
    }
    inkBounds_ = {textBox_.origin - Vec2{reach, reach},
                  {textBox_.size.width + 2 * reach, textBox_.size.height + 2 * reach}};
}

void Label::draw(Renderer& renderer, const Mat4& transform) {
    if (text_.empty() || !renderer.isInView(inkBounds_, transform)) return;
    if (!hasFreshMeshes()) buildMeshes();

    const Mat4 snapped = snapToPixels(transform);
    const auto paint = [&](const GlyphMesh& mesh, Color4B color) {
        color.a = multiply(color.a, getDisplayedOpacity());
        mesh.draw(renderer, snapped, color);
    };
    if (effects_) {
        // Style and mesh are both asked: an outline of width 0 has a style but no mesh.
        if (effects_->shadow && style_.shadow) paint(*effects_->shadow, style_.shadow->color);
        if (effects_->glow && style_.glow) paint(*effects_->glow, *style_.glow);
        if (effects_->outline && style_.outline) paint(*effects_->outline, style_.outline->color);
    }

    const Color4B color = getLetterColor();
    const Color3B tint = getDisplayedColor();
    paint(letters_, {multiply(color.r, tint.r), multiply(color.g, tint.g), multiply(color.b, tint.b), color.a});
}

}  // namespace vantor2d
