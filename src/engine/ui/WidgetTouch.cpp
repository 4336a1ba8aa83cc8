/*
 * Turns the dispatcher's touches into presses, taps, clicks and drags. A widget follows one
 * finger, kept in touch_, which press sets and letGo clears. Until a drag begins, each move asks
 * the widget and those above it how far the finger has gone their way, and the winner keeps the
 * touch or takes it over. Whichever way a press ends, it goes through letGo.
 */
#include "engine/scene/EventDispatcher.h"
#include "engine/ui/Widget.h"

namespace vantor2d::ui {
namespace {

// In points. A finger that strays less than this is still tapping.
constexpr float kTremor = 8;

bool isWithinBounds(const Node& node, Vec2 worldPoint) {
    const Size size = node.getContentSize();
    // A node without width or height contains nothing, however the rectangle treats its edges.
    return size.width > 0 && size.height > 0 && Rect{{}, size}.containsPoint(node.convertToNodeSpace(worldPoint));
}

}  // namespace

void Widget::setTouchEnabled(bool enabled) {
    if (enabled == isTouchEnabled()) return;
    if (!enabled) {
        getEventDispatcher()->removeEventListener(listener_.get());
        listener_.reset();
        // The listener that would have reported the end of a press is gone, so the press ends
        // here, without a Cancelled event.
        return letGo();
    }

    // Passes on only the finger that touch_ holds, so what is left of a press that was let go has
    // no effect. The call through the member pointer still reaches a subclass's override.
    const auto forOwnFinger = [this](void (Widget::*handler)(Touch*)) {
        return [this, handler](Touch* touch) {
            if (touch == touch_.get()) (this->*handler)(touch);
        };
    };
    listener_ = makeRef<EventListenerTouchOneByOne>();
    listener_->setSwallowTouches(true);
    // A second finger is swallowed, and does nothing.
    listener_->onTouchBegan = [this](Touch* touch) {
        return touch_ ? isReachable() && isUnder(touch->getLocation()) : onTouchBegan(touch);
    };
    listener_->onTouchMoved = forOwnFinger(&Widget::onTouchMoved);
    listener_->onTouchEnded = forOwnFinger(&Widget::onTouchEnded);
    listener_->onTouchCancelled = forOwnFinger(&Widget::onTouchCancelled);
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_.get(), this);
}

bool Widget::hitTest(Vec2 point) const {
    return isWithinBounds(*this, point);
}

bool Widget::isClippingParentContainsPoint(Vec2 point) const {
    for (Node* above = getParent(); above; above = above->getParent()) {
        const auto* widget = refCast<Widget>(above);
        if (widget && widget->clipsChildren() && !isWithinBounds(*widget, point)) return false;
    }
    return true;
}

bool Widget::isReachable() const {
    if (!isVisible() || !enabled_) return false;
    for (Node* above = getParent(); above; above = above->getParent()) {
        const auto* widget = refCast<Widget>(above);
        // Only the widgets above are asked whether they hold touches back; the widget's own answer
        // does not count.
        if (!above->isVisible() || (widget && (!widget->enabled_ || widget->holdsBackTouches()))) return false;
    }
    return true;
}

void Widget::press(Touch* touch) {
    // Set before the hooks run, so that isPressed is already true in onLookChanged and onPressed.
    touch_ = touch;
    dragging_ = false;
    touchBegan_ = touch->getStartLocation();
    setBrightStyle(BrightStyle::Highlight);
    onPressed();
}

void Widget::letGo() {
    if (!touch_) return;
    // Cleared first, so that a hook which calls letGo again finds nothing to do.
    touch_ = nullptr;
    setBrightStyle(BrightStyle::Normal);
    onReleased();
}

bool Widget::onTouchBegan(Touch* touch) {
    if (!isReachable() || !isUnder(touch->getLocation())) return false;
    press(touch);
    notify(touchCallback_, TouchEventType::Began);
    return true;
}

Widget* Widget::findDragger(Vec2 point) {
    Widget* dragger = nullptr;
    float longest = kTremor;
    for (Node* node = this; node; node = node->getParent()) {
        auto* widget = refCast<Widget>(node);
        // A widget above that follows a finger of its own cannot take a second one.
        const bool free = widget && widget->isTouchEnabled() && widget->enabled_ && (widget == this || !widget->touch_);
        const float way = free ? widget->measureDrag(touchBegan_, point) : 0;
        // With ways of 12 here and 15 above, the widget above wins. On equal ways the nearer one
        // keeps it, and a way of INFINITY cannot be beaten.
        if (way > longest) {
            longest = way;
            dragger = widget;
        }
    }
    return dragger;
}

// The dispatcher talks to the dragger from here on, so the drag goes on even if this widget is removed.
void Widget::handOver(Touch* touch, Widget& dragger) {
    const RefPtr<Widget> held(&dragger);
    getEventDispatcher()->handOverTouch(touch, listener_.get(), dragger.listener_.get());
    dragger.press(touch);
    // Has to follow press, which clears the flag.
    dragger.dragging_ = true;
    onTouchCancelled(touch);
    // The cancel above and the listener here may both make the dragger let go, so touch_ is
    // checked before each step.
    if (dragger.touch_) dragger.notify(dragger.touchCallback_, TouchEventType::Began);
    if (dragger.touch_) dragger.onTouchMoved(touch);
}

void Widget::onTouchMoved(Touch* touch) {
    touchMoved_ = touch->getLocation();
    if (Widget* dragger = dragging_ ? nullptr : findDragger(touchMoved_)) {
        if (dragger != this) return handOver(touch, *dragger);
        dragging_ = true;
    }
    // During a drag the highlight stays even when the finger leaves the widget.
    setBrightStyle(dragging_ || isUnder(touchMoved_) ? BrightStyle::Highlight : BrightStyle::Normal);
    notify(touchCallback_, TouchEventType::Moved);
}

void Widget::onTouchEnded(Touch* touch) {
    touchEnded_ = touch->getLocation();
    // The widget may have been hidden or disabled since the touch began; then a lift inside it is
    // a cancel too.
    if (!isReachable() || !isUnder(touchEnded_)) return onTouchCancelled(touch);
    letGo();
    onTapped();
    notify(touchCallback_, TouchEventType::Ended);
    notify(clickCallback_);
}

void Widget::onTouchCancelled(Touch* /*touch*/) {
    letGo();
    notify(touchCallback_, TouchEventType::Cancelled);
}

}  // namespace vantor2d::ui
