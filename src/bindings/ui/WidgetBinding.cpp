/*
 * Exposes the engine's widget to Python: plain properties map onto Widget's own accessors, and the
 * event methods turn a Python callable into an engine listener. A registration goes through
 * remember, which stores the callable and yields the Python object to pass as self; the listener's
 * lambda then holds both. When the engine reports an event, the lambda calls the script with that
 * object, in listenFor only if the touch type matches.
 */
#include "bindings/ui/Listener.h"
#include "bindings/ui/WidgetWrapper.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/ui/Widget.h"
#include "host/binding/Bind.h"

namespace vantor2dpython {
namespace {

using ui::Widget;
using TouchEventType = Widget::TouchEventType;

// Gives the Python object that the listener passes as self, and so keeps alive.
PyRef remember(This<Widget> self, PyRef ITouch::*slot, const PyRef& callback) {
    // A widget made through the wrapper class has the ITouch slots. Others, such as widgets the
    // engine made itself, have no place for the callable and leave it to holdForever.
    if (auto* slots = refCast<ITouch>(&self.object)) {
        slots->*slot = callback;
    } else {
        holdForever(callback);
    }
    return PyRef::borrow(&self.record);
}

// Named arrays rather than literals, because a string literal cannot be a template argument and
// listenFor takes its message as one.
constexpr char kPushDownError[] = "Failed to cast internal object to type UIWidget addPushDownEvent";
constexpr char kMoveError[] = "Failed to cast internal object to type UIWidget addMoveEvent";
constexpr char kReleaseError[] = "Failed to cast internal object to type UIWidget addReleaseEvent";

// Registers a callable for one touch type. Type, slot and message are fixed at compile time, so an
// instance has the plain signature (self, callback) that a bound method needs.
template <TouchEventType kWanted, PyRef ITouch::*kSlot, const char* kError>
void listenFor(This<Widget> self, const PyRef& callback) {
    printFailure(kError, [&] {
        self->addTouchEventListener([callback, peer = remember(self, kSlot, callback)](Widget*, TouchEventType type) {
            // The engine reports the other touch types to this listener too. For addMoveEvent, a
            // Began is dropped here and a Moved goes through.
            if (type == kWanted) call(callback, peer);
        });
    });
}

}  // namespace

using __WidgetWrapper = WidgetWrapper<Widget, CPyUIWidget>;

struct CPyUIWidget : WrappedRecord<__WidgetWrapper> {
    static constexpr auto kCastError = "Failed to cast internal object to type vantor2d::ui::Widget *";

    static constexpr auto getter_description = &Widget::getDescription;
    static constexpr auto getter_Name = &Widget::getName;
    static constexpr auto setter_Name = &Widget::setName;
    static constexpr auto getter_SizeType = &Widget::getSizeType;
    static constexpr auto setter_SizeType = &Widget::setSizeType;
    static constexpr auto getter_SizePercent = &Widget::getSizePercent;
    static constexpr auto setter_SizePercent = &Widget::setSizePercent;
    static constexpr auto getter_Enabled = &Widget::isEnabled;
    static constexpr auto setter_Enabled = &Widget::setEnabled;
    static constexpr auto getter_Bright = &Widget::isBright;
    static constexpr auto setter_Bright = &Widget::setBright;
    static constexpr auto getter_Focused = &Widget::isFocused;
    static constexpr auto setter_Focused = &Widget::setFocused;
    static constexpr auto getter_TouchEnabled = &Widget::isTouchEnabled;
    static constexpr auto setter_TouchEnabled = &Widget::setTouchEnabled;
    static constexpr auto getter_FlipX = &Widget::isFlippedX;
    static constexpr auto setter_FlipX = &Widget::setFlippedX;
    static constexpr auto getter_FlipY = &Widget::isFlippedY;
    static constexpr auto setter_FlipY = &Widget::setFlippedY;
    static constexpr auto getter_CascadeOpacityEnabled = &Widget::isCascadeOpacityEnabled;
    static constexpr auto setter_CascadeOpacityEnabled = &Widget::setCascadeOpacityEnabled;
    static constexpr auto getter_ignoreContentAdaptWithSize = &Widget::isIgnoreContentAdaptWithSize;
    static constexpr auto setter_ignoreContentAdaptWithSize = &Widget::ignoreContentAdaptWithSize;
    static constexpr auto getter_Color = &Widget::getColor;
    static constexpr auto setter_Color = &Widget::setColor;
    static constexpr auto getter_Opacity = &Widget::getOpacity;
    static constexpr auto setter_Opacity = &Widget::setOpacity;
    static constexpr auto setter_BrightStyle = &Widget::setBrightStyle;
    // Only a widget drawn by a Scale9Sprite has a state to set; on others the call does nothing.
    static void setter_State(Widget& widget, ui::Scale9Sprite::State state) {
        if (auto* sprite = refCast<ui::Scale9Sprite>(widget.getVirtualRenderer())) sprite->setState(state);
    }
    // Scripts can use this property, but it reads as false whatever has been assigned.
    static bool getter_AlphaTouchEnable(Widget&) { return false; }
    static constexpr auto setter_AlphaTouchEnable = &ignoreValue;

    static constexpr auto getter_LeftBoundary = &Widget::getLeftBoundary;
    static constexpr auto getter_BottomBoundary = &Widget::getBottomBoundary;
    static constexpr auto getter_RightBoundary = &Widget::getRightBoundary;
    static constexpr auto getter_TopBoundary = &Widget::getTopBoundary;
    static constexpr auto getter_TouchStartPos = &Widget::getTouchBeganPosition;
    static constexpr auto getter_TouchMovePos = &Widget::getTouchMovePosition;
    static constexpr auto getter_TouchEndPos = &Widget::getTouchEndPosition;
    static constexpr auto getter_WorldPosition = &Widget::getWorldPosition;

    // These four share the widget's one touch listener.
    static void addTouchEventListener_Callable(This<Widget> self, const PyRef& callback) {
        const PyRef peer = remember(self, &ITouch::m_pTouchEvent, callback);
        printFailure("Failed to cast internal object to type UIWidget addTouchEventListener", [&] {
            // Unlike listenFor, this filters nothing and passes the type on as a further argument,
            // so the script tells the events apart itself.
            self->addTouchEventListener([callback, peer](Widget*, TouchEventType type) { call(callback, peer, type); });
        });
    }
    // As the listener is shared, addMoveEvent after addPushDownEvent leaves only the move callable
    // being called; the earlier one still sits in its slot.
    static constexpr auto addPushDownEvent_Callable =
        &listenFor<TouchEventType::Began, &ITouch::m_pPushDownEvent, kPushDownError>;
    static constexpr auto addMoveEvent_Callable = &listenFor<TouchEventType::Moved, &ITouch::m_pMoveEvent, kMoveError>;
    static constexpr auto addCancelEvent_Callable =
        &listenFor<TouchEventType::Cancelled, &ITouch::m_pCancelEvent, kReleaseError>;

    // Goes through the click listener, so it can stand beside one of the touch registrations
    // instead of replacing it.
    static void addReleaseEvent_Callable(This<Widget> self, const PyRef& callback) {
        const PyRef peer = remember(self, &ITouch::m_pReleaseEvent, callback);
        printFailure(kReleaseError,
                     [&] { self->addClickEventListener([callback, peer](Widget*) { call(callback, peer); }); });
    }

    // Takes the bare record and casts for itself, so an object that is not a Widget gives false
    // rather than a cast error.
    static bool isClippingParentContainsPoint_Callable(ObjectRecord& self, Vec2 point) {
        const auto* widget = refCast<Widget>(self.getObject());
        return widget && widget->isClippingParentContainsPoint(point);
    }
    // The autorelease pool takes over the new widget's reference, so the raw pointer outlives this
    // call; whoever keeps the widget must retain it before the pool is drained.
    static Node* clone_Callable(Widget& widget) { return widget.clone().autorelease(); }
};

KESTAR_BIND(CPyUIWidget) {
    KESTAR_PROPERTIES(description, Name, SizeType, SizePercent, Enabled, Bright, Focused, TouchEnabled, FlipX, FlipY,
                      CascadeOpacityEnabled, ignoreContentAdaptWithSize, Color, Opacity, BrightStyle, AlphaTouchEnable,
                      LeftBoundary, BottomBoundary, RightBoundary, TopBoundary, TouchStartPos, TouchMovePos,
                      TouchEndPos, WorldPosition);
    KESTAR_PROPERTY(State, .error = "Failed to cast internal object to type Widget");
    KESTAR_METHODS(addTouchEventListener, addPushDownEvent, addMoveEvent, addReleaseEvent, addCancelEvent,
                   isClippingParentContainsPoint, clone);
}

}  // namespace vantor2dpython
