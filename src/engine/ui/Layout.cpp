/*
 * Gives a panel its background, lines up its widgets and clips what it draws. A background setting
 * goes through changeBackground, after which updateBackground adds, updates or drops the fill and
 * the image to match. Changes to the children or the size only mark the arrangement as out of
 * date; visitContent carries it out before drawing, so several changes in between cost one pass.
 */
#include "engine/ui/Layout.h"

#include "engine/render/RenderScopes.h"

namespace vantor2d::ui {
namespace {

// True when the axes are only scaled or moved, so that the bounds stay a rectangle a scissor can
// cut. A quarter turn fails too, since its first axis has a y part, and takes the stencil path.
bool isUpright(const Mat4& transform) {
    return transform[0].y == 0 && transform[0].z == 0 && transform[1].x == 0 && transform[1].z == 0;
}

}  // namespace

Layout::Layout() {
    Widget::setAnchorPoint({});
    ignoreContentAdaptWithSize(false);
}

void Layout::copyFrom(const Layout& other) {
    background_ = other.background_;
    clipping_ = other.clipping_;
    setLayoutType(other.getLayoutType());
    Widget::copyFrom(other);
}

void Layout::setBackGroundImage(const std::string& name, TextureResType type) {
    // Loaded into a copy, since changeBackground saves the old background only when it is called.
    // Loading in place would leave it nothing to go back to.
    Skin skin = background_.skin;
    skin.load(name, type);
    changeBackground(background_.skin, std::move(skin));
}

// Most panels only group their children, and pay for no background.
template <class Part>
bool Layout::keepPartIf(bool needed, RefPtr<Part>& part, int zOrder) {
    if (needed && !part) {
        const auto made = makeRef<Part>();
        addPart(made, zOrder);
        // Set only once addPart has succeeded, so a part that was refused is not taken for one in
        // the tree.
        part = made;
    } else if (!needed && part) {
        removePart(part.get());
        part = nullptr;
    }
    return needed;
}

// The parts that come or go are checked before either changes.
void Layout::updateBackground() {
    const Size size = getContentSize();
    const bool solid = background_.colorType == BackGroundColorType::Solid;
    const bool filled = solid || background_.colorType == BackGroundColorType::Gradient;
    const bool pictured = static_cast<bool>(background_.skin.texture);
    if (filled != static_cast<bool>(fill_) || pictured != static_cast<bool>(image_)) checkCanChangeBelow();
    if (keepPartIf(filled, fill_, -2)) {
        fill_->setStartColor(solid ? background_.color : background_.gradient.first);
        fill_->setEndColor(background_.gradient.second);
        fill_->setVector(solid ? Vec2() : background_.vector);
        fill_->setOpacity(background_.opacity);
        fill_->setContentSize(size);
    }
    if (keepPartIf(pictured, image_, -1)) {
        image_->show(background_.skin);
        image_->setScale9Enabled(background_.scale9);
        image_->cover(size);
        // Comes after cover, so that a plain image ends at its own size and not the panel's.
        if (!background_.scale9) image_->setContentSize(background_.skin.getSize());
    }
}

void Layout::onSizeChanged() {
    updateBackground();
    requestArrangement();
}

void Layout::setLayoutType(Type type) {
    type_ = type;
    requestArrangement();
}

void Layout::addChild(Node* child, int zOrder, int tag) {
    // A child's onEnter can run during the call and let go of the panel, which is still needed for
    // the request below.
    const RefPtr<Layout> self(this);
    Widget::addChild(child, zOrder, tag);
    requestArrangement();
}

void Layout::removeChild(Node* child, bool cleanup) {
    const RefPtr<Layout> self(this);
    Widget::removeChild(child, cleanup);
    requestArrangement();
}

void Layout::place(Node& node, Vec2 topLeft) {
    // A node 40 by 20 anchored at its middle, with its top left at (0, 100), has its bottom left
    // at (0, 80) and its position at (20, 90).
    const Vec2 bottomLeft = topLeft - Vec2{0, node.getContentSize().height};
    node.setPosition(node.isIgnoreAnchorPointForPosition() ? bottomLeft : bottomLeft + node.getAnchorPointInPoints());
}

void Layout::arrangeIfNeeded() {
    if (arranged_) return;
    arrangeChildren();
    // Set last, so requests that placing the children raises do not cause another pass, and one
    // that throws is tried again.
    arranged_ = true;
}

void Layout::arrangeChildren() {
    if (type_ != Type::Vertical && type_ != Type::Horizontal) return;
    sortAllChildren();
    // In a vertical panel 100 high, children 30 and 20 high get their tops at 100 and 70.
    Vec2 corner{0, getContentSize().height};
    for (const RefPtr<Node>& child : getChildren()) {
        if (!refCast<Widget>(child.get())) continue;
        place(*child, corner);
        const Size size = child->getContentSize();
        corner += type_ == Type::Vertical ? Vec2{0, -size.height} : Vec2{size.width, 0};
    }
}

void Layout::visitContent(Renderer& renderer, const Mat4& transform) {
    arrangeIfNeeded();
    if (!clipping_) return visitClipped(renderer, transform);

    // Drawn even out of view, since drawing lines up and orders what lies below; a scroll view below draws next to
    // nothing there.
    const Rect bounds{{}, getContentSize()};
    if (isUpright(transform)) {
        const ScissorScope clip(renderer, bounds, transform);
        visitClipped(renderer, transform);
    } else {
        StencilScope clip(renderer);
        renderer.drawSolidRect(bounds, {255, 255, 255, 255}, transform);
        // What is drawn before this call forms the mask, and what follows is held to it.
        clip.beginContent();
        visitClipped(renderer, transform);
    }
}

}  // namespace vantor2d::ui
