#pragma once

#include <functional>
#include <optional>

#include "engine/scene/EventListener.h"
#include "engine/scene/Node.h"

namespace vantor2d::ui {

// Where a widget's picture comes from: a file, or a frame of the sprite-frame cache. Any other number means a file.
enum class TextureResType : int { Local = 0, Plist = 1 };

// Base of the widget kit: a node that answers touches inside its bounds, and whose size is its content's, a given one
// or a share of its parent's. A widget is complete once constructed, and anchored at its centre.
//
// A subclass keeps what it draws as parts and overrides getNaturalSize, onSizeChanged and cloneAlone.
class Widget : public Node {
public:
    enum class TouchEventType : int { Began = 0, Moved = 1, Ended = 2, Cancelled = 3 };
    enum class SizeType : int { Absolute = 0, Percent = 1 };
    enum class BrightStyle : int { Normal = 0, Highlight = 1 };
    enum class Look : uint8_t { Normal, Pressed, Disabled };

    using TouchCallback = std::function<void(Widget*, TouchEventType)>;
    using ClickCallback = std::function<void(Widget*)>;

    Widget();
    std::string getDescription() const override { return "Widget"; }
    // The part that shows the widget's content now.
    virtual Node* getVirtualRenderer() { return this; }

    // A widget of the same engine class, with copies of the widgets below it. Listeners, actions and children that
    // are no widgets stay behind.
    RefPtr<Widget> clone() const;
    // Takes over the other's settings. A subclass has one of its own, which ends by calling its base's.
    void copyFrom(const Widget& other);

    // The first match, depth first, among this widget and the widgets below it.
    Widget* seekWidgetByTag(int tag);
    Widget* seekWidgetByName(std::string_view name);

    // State

    // No touch begins on a disabled widget or below it.
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // A widget that is not bright looks disabled, but still works.
    bool isBright() const { return bright_; }
    void setBright(bool bright);
    void setBrightStyle(BrightStyle style);
    // One widget at most has the focus.
    bool isFocused() const;
    void setFocused(bool focused);
    bool isFlippedX() const { return getMirror().x < 0; }
    void setFlippedX(bool flipped) { setMirror({flipped ? -1.0f : 1.0f, getMirror().y}); }
    bool isFlippedY() const { return getMirror().y < 0; }
    void setFlippedY(bool flipped) { setMirror({getMirror().x, flipped ? -1.0f : 1.0f}); }

    // Size and place

    // The size asked for is remembered, but shows only while the widget does not take its content's size.
    void setContentSize(Size size) override;
    Size getRequestedSize() const { return requestedSize_.value_or(Size()); }
    // True: the widget takes its content's size. False: the content is fitted to the size asked for, if any.
    bool isIgnoreContentAdaptWithSize() const { return takesNaturalSize_; }
    void ignoreContentAdaptWithSize(bool ignore);
    // A widget of type Percent follows its parent's size.
    SizeType getSizeType() const { return sizeType_; }
    void setSizeType(SizeType type);
    // The share of the parent's size, where 1 is all of it.
    Vec2 getSizePercent() const;
    void setSizePercent(Vec2 share);
    // Takes its share anew, if its type is Percent.
    void followParentSize();

    void setAnchorPoint(Vec2 anchor) override;
    // In the parent's coordinates.
    float getLeftBoundary() const { return getBoundingBox().getMinX(); }
    float getBottomBoundary() const { return getBoundingBox().getMinY(); }
    float getRightBoundary() const { return getBoundingBox().getMaxX(); }
    float getTopBoundary() const { return getBoundingBox().getMaxY(); }
    Vec2 getWorldPosition() const { return convertToWorldSpaceAR({}); }

    // Touch. Points are in world coordinates.

    // A widget swallows the touches that begin on it.
    bool isTouchEnabled() const { return static_cast<bool>(listener_); }
    void setTouchEnabled(bool enabled);
    // Each replaces the one before. A click follows the event Ended; a touch that lifts outside is cancelled.
    void addTouchEventListener(TouchCallback callback) { touchCallback_ = std::move(callback); }
    void addClickEventListener(ClickCallback callback) { clickCallback_ = std::move(callback); }

    virtual bool hitTest(Vec2 point) const;
    bool isClippingParentContainsPoint(Vec2 point) const;
    Vec2 getTouchBeganPosition() const { return touchBegan_; }
    Vec2 getTouchMovePosition() const { return touchMoved_; }
    Vec2 getTouchEndPosition() const { return touchEnded_; }

    // They see one finger at a time. An override calls the base, which runs the listeners.
    virtual bool onTouchBegan(Touch* touch);
    virtual void onTouchMoved(Touch* touch);
    virtual void onTouchEnded(Touch* touch);
    virtual void onTouchCancelled(Touch* touch);

    using Node::addChild;
    void addChild(Node* child, int zOrder, int tag) override;
    void onEnter() override;
    void onExit() override;

protected:
    // The size that the content has by itself. Call updateSize when it changes.
    virtual Size getNaturalSize() const { return getRequestedSize(); }
    void updateSize();
    // Fits the parts to the content size. Every updateSize ends with it.
    virtual void onSizeChanged() {}
    // The size or anchor of a widget right below this one has changed.
    virtual void onChildResized() {}
    // What the shares of the widgets right below this one refer to.
    virtual Size getSpaceForChildren() const { return getContentSize(); }

    Look getLook() const;
    virtual void onLookChanged() {}
    // A finger has lifted inside the widget. Runs before the listeners.
    virtual void onTapped() {}

    // The copy without its children. An override reads `return copyOf(*this);`.
    virtual RefPtr<Widget> cloneAlone() const { return copyOf(*this); }
    virtual void cloneChildrenInto(Widget& copy) const;
    template <class T>
    static RefPtr<Widget> copyOf(const T& original) {
        auto copy = makeRef<T>();
        copy->copyFrom(original);
        return copy;
    }

    // A listener may replace itself or drop the widget.
    template <class Callback, class... Args>
    void notify(const Callback& listener, Args... args) {
        if (!listener) return;
        const RefPtr<Widget> self(this);
        const Callback copy = listener;
        copy(this, args...);
    }

    virtual bool clipsChildren() const { return false; }
    // How far a finger has gone along the axes that this widget drags along. Among the touched widget and those above
    // it, the one with the longest way gets the touch, once that is more than a tremor.
    virtual float measureDrag(Vec2 /*from*/, Vec2 /*to*/) const { return 0; }
    bool isPressed() const { return static_cast<bool>(touch_); }
    // The touch has become this widget's drag.
    bool isDragging() const { return dragging_ && touch_; }
    // True keeps new touches from the widgets below, as a list does while it flies.
    virtual bool holdsBackTouches() const { return false; }
    // A touch has become this widget's, or has ceased to be, however that came about. Both run before the listeners.
    virtual void onPressed() {}
    virtual void onReleased() {}

private:
    template <class Predicate>
    Widget* seek(Predicate matches);
    Size chooseSize() const { return takesNaturalSize_ || !requestedSize_ ? getNaturalSize() : *requestedSize_; }
    Size getParentSpace() const;

    bool isReachable() const;
    bool isUnder(Vec2 point) const { return hitTest(point) && isClippingParentContainsPoint(point); }
    void press(Touch* touch);
    void letGo();
    Widget* findDragger(Vec2 point);
    void handOver(Touch* touch, Widget& dragger);

    std::optional<Size> requestedSize_;
    std::optional<Vec2> sizePercent_;
    SizeType sizeType_ = SizeType::Absolute;
    bool takesNaturalSize_ = true;
    bool enabled_ = true;
    bool bright_ = true;
    bool highlighted_ = false;
    bool dragging_ = false;

    RefPtr<EventListenerTouchOneByOne> listener_;
    WeakPtr<Touch> touch_;
    Vec2 touchBegan_;
    Vec2 touchMoved_;
    Vec2 touchEnded_;
    TouchCallback touchCallback_;
    ClickCallback clickCallback_;
};

}  // namespace vantor2d::ui
