/*
 * Draws a picture as a grid of three by three quads. The cap insets, or the middle third when they
 * are all zero, give the margins; at each draw cutAxis turns them into four lines per axis, and
 * the quads take their corners from where those lines cross. Nothing of the grid is kept, so a
 * change of insets, size or flip shows at the next draw.
 */
#include "engine/sprites/Scale9Sprite.h"

#include <array>

#include "engine/render/Renderer.h"
#include "engine/sprites/SpriteBatchNode.h"

namespace vantor2d::ui {
namespace {

// One of the four lines that cut an axis into three.
struct Cut {
    float position;  // In the node.
    float fraction;  // Of the trimmed picture.
};

// Lengths along one axis of the untrimmed picture.
struct Axis {
    float length;
    float startInset;
    float endInset;
    float trimmedStart;
    float trimmedLength;
};

// Unlike std::clamp it takes NaN and bounds in any order.
float within(float value, float low, float high) {
    // NaN gives low, and so does a high below low.
    return std::max(low, std::min(value, high));
}

// With length 30, insets of 10 and target 100, the lines lie at 0, 10, 20 and 30 in the picture
// and at 0, 10, 90 and 100 in the node.
std::array<Cut, 4> cutAxis(const Axis& axis, float target, bool flipped) {
    const float start = within(axis.startInset, 0, axis.length);
    // The end inset gets only what the start leaves, so the lines never cross.
    const float end = within(axis.endInset, 0, axis.length - start);
    // Insets of 10 and 10 in a target of 10 shrink by 0.5 and meet at 5; the middle then has no
    // width.
    const float shrink = start + end > target && start + end > 0 ? std::max(target, 0.0f) / (start + end) : 1;
    const std::array source{0.0f, start, axis.length - end, axis.length};
    const std::array placed{0.0f, start * shrink, target - end * shrink, target};

    std::array<Cut, 4> cuts{};
    for (size_t line = 0; line < cuts.size(); ++line) {
        // A line in the trimmed-off margin moves to the edge of what is left.
        const float at = within(source[line], axis.trimmedStart, axis.trimmedStart + axis.trimmedLength);
        float position = placed[line];
        if (at != source[line]) {
            const size_t part = at <= source[1] ? 0 : at <= source[2] ? 1 : 2;
            const float span = source[part + 1] - source[part];
            position = placed[part] + (span > 0 ? (at - source[part]) / span * (placed[part + 1] - placed[part]) : 0);
        }
        // Only the position is mirrored, not the fraction, which is what flips the picture.
        cuts[line] = {flipped ? target - position : position, (at - axis.trimmedStart) / axis.trimmedLength};
    }
    return cuts;
}

}  // namespace

bool Scale9Sprite::initWithFile(const std::string& filename, const Rect& rect, const Rect& capInsets) {
    return setTexture(filename) && initWithTexture(getTexture(), rect, false, capInsets);
}

bool Scale9Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Rect& capInsets) {
    if (!texture) return false;
    setPicture(texture, rect == Rect{} ? FrameGeometry::whole(texture) : FrameGeometry{rect, rotated, {}, rect.size});
    capInsets_ = capInsets;
    return true;
}

bool Scale9Sprite::initWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    if (!setSpriteFrame(name)) return false;
    capInsets_ = capInsets;
    return true;
}

bool Scale9Sprite::initWithBatchNode(SpriteBatchNode* batch, const Rect& rect, bool rotated, const Rect& capInsets) {
    return batch && initWithTexture(batch->getTexture(), rect, rotated, capInsets);
}

RefPtr<Scale9Sprite> Scale9Sprite::resizableSpriteWithCapInsets(const Rect& capInsets) const {
    if (!getTexture()) return nullptr;
    auto sprite = makeRef<Scale9Sprite>();
    sprite->setPicture(getTexture(), getGeometry());
    sprite->setCapInsets(capInsets);
    return sprite;
}

Rect Scale9Sprite::getMiddle() const {
    if (capInsets_ != Rect{}) return capInsets_;
    const Size third{getOriginalSize().width / 3, getOriginalSize().height / 3};
    return {{third.width, third.height}, third};
}

void Scale9Sprite::setInsets(float left, float top, float right, float bottom) {
    const Size size = getOriginalSize();
    // Writes all four insets, also those that came from the middle third. In a picture 30 by 30
    // without insets, setInsetLeft(5) gives a middle at (5, 10) of size 15 by 10.
    capInsets_ = {{left, top}, {size.width - left - right, size.height - top - bottom}};
}

void Scale9Sprite::setInsetLeft(float inset) {
    setInsets(inset, getInsetTop(), getInsetRight(), getInsetBottom());
}

void Scale9Sprite::setInsetTop(float inset) {
    setInsets(getInsetLeft(), inset, getInsetRight(), getInsetBottom());
}

void Scale9Sprite::setInsetRight(float inset) {
    setInsets(getInsetLeft(), getInsetTop(), inset, getInsetBottom());
}

void Scale9Sprite::setInsetBottom(float inset) {
    setInsets(getInsetLeft(), getInsetTop(), getInsetRight(), inset);
}

void Scale9Sprite::draw(Renderer& renderer, const Mat4& transform) {
    const FrameGeometry& picture = getGeometry();
    const Size size = getContentSize();
    const Size trimmed = picture.rect.size;
    if (!scale9Enabled_) return Sprite::draw(renderer, transform);
    // cutAxis divides by the trimmed size, so it must be above zero; put this way, the test also
    // stops NaN.
    if (!(trimmed.width > 0 && trimmed.height > 0) || !renderer.isInView({{}, size}, transform)) return;

    const Vec2 origin = picture.getTrimmedOrigin();
    const auto columns = cutAxis({picture.originalSize.width, getInsetLeft(), getInsetRight(), origin.x, trimmed.width},
                                 size.width, isFlippedX());
    // Rows count upwards from the bottom, so the bottom inset comes first here although cap insets
    // are measured from the top.
    const auto rows = cutAxis({picture.originalSize.height, getInsetBottom(), getInsetTop(), origin.y, trimmed.height},
                              size.height, isFlippedY());
    const auto corner = [&](size_t column, size_t row) {
        return V3F_C4B_T2F{{columns[column].position, rows[row].position},
                           getQuad().tl.colors,
                           picture.getTexCoords(getTexture(), {columns[column].fraction, rows[row].fraction})};
    };
    std::array<V3F_C4B_T2F_Quad, 9> quads;
    for (size_t row = 0; row < 3; ++row) {
        for (size_t column = 0; column < 3; ++column) {
            quads[row * 3 + column] = {corner(column, row + 1), corner(column, row), corner(column + 1, row + 1),
                                       corner(column + 1, row)};
        }
    }
    renderer.drawQuads(getMaterial(), quads, transform);
}

}  // namespace vantor2d::ui
