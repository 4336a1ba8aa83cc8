/*
 * Draws a string as a row of equal quads cut from a grid picture. Both setters measure again, so
 * the content size follows the text and the map, and draw uses that size to skip a label out of
 * view.
 */
#include "engine/text/CharMapLabel.h"

#include "engine/base/Utf8.h"
#include "engine/render/Renderer.h"

namespace vantor2d {

CharMapLabel::CharMapLabel() {
    Node::setAnchorPoint({0.5f, 0.5f});
}

void CharMapLabel::setCharMap(CharMap map) {
    map_ = std::move(map);
    measure();
}

void CharMapLabel::setString(const std::string& text) {
    text_ = text;
    measure();
}

void CharMapLabel::measure() {
    // Counts characters, not bytes, to agree with the one pen step that draw makes for each.
    const auto count = static_cast<float>(utf8::countCharacters(text_));
    setContentSize(isUsable() && count > 0 ? Size{getItemSize().width * count, getItemSize().height} : Size{});
}

void CharMapLabel::draw(Renderer& renderer, const Mat4& transform) {
    if (!isUsable() || !renderer.isInView({{}, getContentSize()}, transform)) return;
    Texture2D& texture = *map_.texture;
    const int64_t columns = texture.getPixelsWide() / map_.itemWidth;
    const int64_t cellCount = columns * (texture.getPixelsHigh() / map_.itemHeight);
    // Also guards the division by columns below, which is zero when the picture is narrower than a
    // cell.
    if (cellCount == 0) return;

    const bool premultiplied = texture.hasPremultipliedAlpha();
    const Material material{&texture, premultiplied ? kBlendPremultiplied : kBlendStraightAlpha};
    const Color4B color = toVertexColor(getDisplayedColor(), getDisplayedOpacity(), premultiplied);
    const Size item = getItemSize();
    const Size cellSize{item.width / static_cast<float>(texture.getPixelsWide()),
                        item.height / static_cast<float>(texture.getPixelsHigh())};

    Vec2 pen;
    for (std::string_view rest = text_; !rest.empty(); pen.x += item.width) {
        // Signed 64-bit arithmetic makes a character before the first one negative instead of
        // wrapping round.
        const int64_t cell = int64_t{utf8::decode(utf8::takeFirst(rest))} - map_.firstCharacter;
        if (cell < 0 || cell >= cellCount) continue;
        // With 16 columns and a first character of 32, "A" (65) is cell 33: row 2, column 1.
        const int64_t row = cell / columns;
        const Vec2 corner{static_cast<float>(cell % columns) * cellSize.width,
                          static_cast<float>(row) * cellSize.height};
        renderer.drawQuad(material, makeQuad({pen, item}, {corner, cellSize}, color), transform);
    }
}

}  // namespace vantor2d
