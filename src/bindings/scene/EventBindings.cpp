#include "bindings/scene/LayerWrapper.h"
#include "bindings/scene/OwningRecord.h"
#include "engine/scene/EventDispatcher.h"
#include "host/binding/Bind.h"
#include "host/binding/HoldForever.h"

namespace vantor2dpython {
namespace {

using ListenerArgument = Instance<CPyEventListener, EventListener>;
using NodeArgument = Instance<CPyNode, Node>;

}  // namespace

struct CPyEventDispatcher : EngineRecord<EventDispatcher> {
    static constexpr auto kCastError = "Failed to cast internal object to type EventDispatcher *";

    static void addEventListenerWithSceneGraphPriority_Callable(EventDispatcher& dispatcher,
                                                                const ListenerArgument& listener,
                                                                const NodeArgument& node) {
        dispatcher.addEventListenerWithSceneGraphPriority(listener.get(), node.get());
    }

    static void addEventListenerWithFixedPriority_Callable(EventDispatcher& dispatcher,
                                                           const ListenerArgument& listener, int priority) {
        dispatcher.addEventListenerWithFixedPriority(listener.get(), priority);
    }

    static void removeEventListener_Callable(EventDispatcher& dispatcher, const ListenerArgument& listener) {
        dispatcher.removeEventListener(listener.get());
    }

    static void pauseEventListenersForTarget_Callable(EventDispatcher& dispatcher, const NodeArgument& node) {
        dispatcher.pauseEventListenersForTarget(node.get());
    }

    static void resumeEventListenersForTarget_Callable(EventDispatcher& dispatcher, const NodeArgument& node) {
        dispatcher.resumeEventListenersForTarget(node.get());
    }
};

KESTAR_BIND(CPyEventDispatcher) {
    KESTAR_METHODS(addEventListenerWithSceneGraphPriority, addEventListenerWithFixedPriority, removeEventListener,
                   pauseEventListenersForTarget, resumeEventListenersForTarget);
}

struct CPyEventListener : EngineRecord<EventListener> {
    static constexpr auto kOnDelete = OnDelete::ByKind;

    static constexpr auto getter_Enabled = &EventListener::isEnabled;
    static constexpr auto setter_Enabled = &EventListener::setEnabled;
};

KESTAR_BIND(CPyEventListener) {
    KESTAR_PROPERTY(Enabled, .otherwise = Answer::False);
}

struct CPyEventListenerTouchOneByOne : EngineRecord<EventListenerTouchOneByOne> {
    static constexpr auto kOnDelete = OnDelete::Raise;

    static void __init__(CPyEventListenerTouchOneByOne& self) {
        self.setNewObject(makeRef<Engine>());
        retainForScript(*self.getObject());
    }

    // Whatever the callable answers, a beginning touch is claimed.
    template <auto kSlot>
    static void setCallback(Engine& listener, const PyRef& callable) {
        holdForever(callable);
        listener.*kSlot = [callable](Touch* touch) {
            callWithTouch(callable, touch);
            return true;
        };
    }

    static constexpr auto setter_onTouchBegan = &setCallback<&Engine::onTouchBegan>;
    static constexpr auto setter_onTouchMoved = &setCallback<&Engine::onTouchMoved>;
    static constexpr auto setter_onTouchEnded = &setCallback<&Engine::onTouchEnded>;
    static constexpr auto setter_onTouchCancelled = &setCallback<&Engine::onTouchCancelled>;
};

KESTAR_BIND(CPyEventListenerTouchOneByOne) {
    KESTAR_PROPERTIES(onTouchBegan, onTouchMoved, onTouchEnded, onTouchCancelled);
}

struct CPyTouch : OwningRecord<Touch> {
    static constexpr auto kCastError = "Failed to cast internal object to type Touch *";

    static constexpr auto setTouchInfo_Callable = &Touch::setTouchInfo;
    static constexpr auto getter_Location = &Touch::getLocation;
    static constexpr auto getter_PreviousLocation = &Touch::getPreviousLocation;
    static constexpr auto getter_StartLocation = &Touch::getStartLocation;
    static constexpr auto getter_Delta = &Touch::getDelta;
    static constexpr auto getter_LocationInView = &Touch::getLocationInView;
    static constexpr auto getter_PreviousLocationInView = &Touch::getPreviousLocationInView;
    static constexpr auto getter_StartLocationInView = &Touch::getStartLocationInView;
    static constexpr auto getter_ID = &Touch::getID;
};

KESTAR_BIND(CPyTouch) {
    KESTAR_METHODS(setTouchInfo);
    KESTAR_PROPERTIES(Location, PreviousLocation, StartLocation, Delta, LocationInView, PreviousLocationInView,
                      StartLocationInView, ID);
}

}  // namespace vantor2dpython
