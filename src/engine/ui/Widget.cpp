/*
 * Keeps a widget's settings, look and size, and copies whole trees of widgets. Changes of size
 * come together in updateSize, which picks the natural or the requested size, lets the child
 * widgets follow, tells the parent widget and then fits the parts. Changes of look come together
 * in onLookChanged. The focus is one weak pointer shared by all widgets.
 */
#include "engine/ui/Widget.h"

namespace vantor2d::ui {
namespace {

WeakPtr<Widget> focusedWidget;

float shareOf(float part, float whole) {
    return whole > 0 ? part / whole : 0;
}

}  // namespace

Widget::Widget() {
    Node::setAnchorPoint({0.5f, 0.5f});
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
}

RefPtr<Widget> Widget::clone() const {
    RefPtr<Widget> copy = cloneAlone();
    cloneChildrenInto(*copy);
    return copy;
}

void Widget::cloneChildrenInto(Widget& copy) const {
    for (const RefPtr<Node>& child : getChildren()) {
        // Goes through the child's clone, so the child's own class decides what is made, and its
        // children are copied in turn.
        if (const auto* widget = refCast<Widget>(child.get())) copy.addChild(widget->clone());
    }
}

void Widget::copyFrom(const Widget& other) {
    setTag(other.getTag());
    setName(other.getName());
    setLocalZOrder(other.getLocalZOrder());
    setVisible(other.isVisible());
    setCameraMask(other.getCameraMask());

    setPosition3D(other.getPosition3D());
    setAnchorPoint(other.getAnchorPoint());
    setIgnoreAnchorPointForPosition(other.isIgnoreAnchorPointForPosition());
    setScaleX(other.getScaleX());
    setScaleY(other.getScaleY());
    setRotation3D(other.getRotation3D());
    setRotationSkewY(other.getRotationSkewY());
    setSkewX(other.getSkewX());
    setSkewY(other.getSkewY());
    setMirror(other.getMirror());

    setCascadeColorEnabled(other.isCascadeColorEnabled());
    setCascadeOpacityEnabled(other.isCascadeOpacityEnabled());
    setColor(other.getColor());
    setOpacity(other.getOpacity());

    setTouchEnabled(other.isTouchEnabled());
    setEnabled(other.enabled_);
    setBright(other.bright_);

    // Written straight to the fields, because setContentSize and setSizePercent each work out one
    // value from the other. The one updateSize below then applies them together.
    sizeType_ = other.sizeType_;
    sizePercent_ = other.sizePercent_;
    takesNaturalSize_ = other.takesNaturalSize_;
    requestedSize_ = other.requestedSize_;
    updateSize();
}

template <class Predicate>
Widget* Widget::seek(Predicate matches) {
    if (matches(*this)) return this;
    for (const RefPtr<Node>& child : getChildren()) {
        auto* widget = refCast<Widget>(child.get());
        if (Widget* found = widget ? widget->seek(matches) : nullptr) return found;
    }
    return nullptr;
}

Widget* Widget::seekWidgetByTag(int tag) {
    return seek([tag](const Widget& widget) { return widget.getTag() == tag; });
}

Widget* Widget::seekWidgetByName(std::string_view name) {
    return seek([name](const Widget& widget) { return widget.getName() == name; });
}

void Widget::setEnabled(bool enabled) {
    // The exchange stores the new value before comparing the old one, so onLookChanged already
    // sees the new state, and runs only if it differs.
    if (std::exchange(enabled_, enabled) != enabled) onLookChanged();
}

void Widget::setBright(bool bright) {
    if (std::exchange(bright_, bright) != bright) onLookChanged();
}

void Widget::setBrightStyle(BrightStyle style) {
    const bool highlighted = style == BrightStyle::Highlight;
    if (std::exchange(highlighted_, highlighted) != highlighted) onLookChanged();
}

Widget::Look Widget::getLook() const {
    // Disabled wins over pressed: a widget that is not bright looks the same under a finger.
    if (!enabled_ || !bright_) return Look::Disabled;
    return highlighted_ ? Look::Pressed : Look::Normal;
}

bool Widget::isFocused() const {
    return focusedWidget.get() == this;
}

void Widget::setFocused(bool focused) {
    // A widget without the focus cannot clear that of another by giving it up.
    if (focused != isFocused()) focusedWidget = focused ? this : nullptr;
}

void Widget::setContentSize(Size size) {
    requestedSize_ = size;
    // The old share has to go first, since getSizePercent returns a stored one unchanged. Without
    // it the share comes from the size in effect: 50 in a parent 200 wide gives 0.25.
    sizePercent_.reset();
    if (sizeType_ == SizeType::Percent && getParent()) sizePercent_ = getSizePercent();
    updateSize();
}

void Widget::ignoreContentAdaptWithSize(bool ignore) {
    takesNaturalSize_ = ignore;
    updateSize();
}

void Widget::updateSize() {
    const Size size = chooseSize();
    if (size != Node::getContentSize()) {
        Node::setContentSize(size);
        for (const RefPtr<Node>& child : Node::getChildren()) {
            if (auto* widget = refCast<Widget>(child.get())) widget->followParentSize();
        }
        if (auto* parent = refCast<Widget>(getParent())) parent->onChildResized();
    }
    // Runs even if the size is the same, because the content may have changed within it.
    onSizeChanged();
}

void Widget::setSizeType(SizeType type) {
    sizeType_ = type;
    followParentSize();
}

Size Widget::getParentSpace() const {
    if (const auto* parent = refCast<Widget>(getParent())) return parent->getSpaceForChildren();
    return getParent() ? getParent()->getContentSize() : Size();
}

Vec2 Widget::getSizePercent() const {
    if (sizePercent_) return *sizePercent_;
    const Size whole = getParentSpace();
    const Size own = chooseSize();
    return {shareOf(own.width, whole.width), shareOf(own.height, whole.height)};
}

void Widget::setSizePercent(Vec2 share) {
    sizePercent_ = share;
    // Without a parent the share is only stored; addChild applies it later if the type is Percent.
    if (!getParent()) return;
    const Size whole = getParentSpace();
    requestedSize_ = {whole.width * share.x, whole.height * share.y};
    updateSize();
}

void Widget::followParentSize() {
    // A stored share is applied to the parent's present size. If there is none, the share that the
    // widget has now is worked out and stored, and holds from then on.
    if (sizeType_ == SizeType::Percent && getParent()) setSizePercent(getSizePercent());
}

void Widget::setAnchorPoint(Vec2 anchor) {
    Node::setAnchorPoint(anchor);
    if (auto* parent = refCast<Widget>(getParent())) parent->onChildResized();
}

void Widget::addChild(Node* child, int zOrder, int tag) {
    const RefPtr<Widget> widget = refCast<Widget>(child);
    Node::addChild(child, zOrder, tag);
    if (widget) widget->followParentSize();
}

void Widget::onEnter() {
    // updateSize reaches only children of widgets, so below a plain node this is where the share
    // is brought up to date.
    followParentSize();
    Node::onEnter();
}

void Widget::onExit() {
    // A press ends here with onReleased, but without a Cancelled event.
    letGo();
    Node::onExit();
}

}  // namespace vantor2d::ui
