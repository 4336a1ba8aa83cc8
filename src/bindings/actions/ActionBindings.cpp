/*
 * Makes the basic action types, Speed and Follow available to scripts. Each record struct names
 * its methods, getters and setters by prefix, and the KESTAR_BIND block after it lists the ones to
 * expose. Members whose types need no conversion are plain member pointers, while those that take
 * or return engine objects are small functions that unwrap the argument or build a record for the
 * result. Constructors run through kInitWith, which calls a factory and keeps the object it makes.
 */
#include "bindings/actions/ActionRecord.h"
#include "engine/actions/Follow.h"
#include "engine/actions/Speed.h"
#include "host/binding/IWrapper.h"

namespace vantor2dpython {
namespace {

// Never the node's peer, only a new object of its wrapper's type.
PyRef bareTarget(Node* node) {
    // A node that is an IWrapper gets a record of the type its wrapper reports, so a script sees
    // its own class again. Other nodes come back as a CPyNode record.
    auto* wrapper = refCast<IWrapper>(node);
    return wrapper ? makeBare(wrapper->GetPythonType(), node) : bare<CPyNode>(node);
}

// Without an action the result is null and initWith then leaves the record without an engine
// object, raising nothing itself. A missing speed counts as 0.
RefPtr<Ref> makeSpeed(const std::optional<IntervalArgument>& action, std::optional<float> speed) {
    return action ? makeRef<Speed>(**action, speed.value_or(0)) : nullptr;
}

// Without a node there is no object, as in makeSpeed. A missing boundary becomes a default Rect.
RefPtr<Ref> makeFollow(const std::optional<NodeArgument>& node, const std::optional<Rect>& boundary) {
    return node ? makeRef<Follow>(node->get(), boundary.value_or(Rect{})) : nullptr;
}

}  // namespace

struct CPyAction : EngineRecord<Action> {
    static constexpr auto kCastError = "Failed to cast internal object to type Action *";

    // A function and not a member pointer, because the engine takes a Node pointer while the
    // script passes a record that has to be unwrapped first.
    static void startWithTarget_Callable(Action& action, const NodeArgument& node) {
        action.startWithTarget(node.get());
    }
    static constexpr auto stop_Callable = &Action::stop;
    static constexpr auto step_Callable = &Action::step;

    // Done has a getter and no setter, unlike Tag, Target and OriginalTarget.
    static constexpr auto getter_Done = &Action::isDone;
    static constexpr auto getter_Tag = &Action::getTag;
    static constexpr auto setter_Tag = &Action::setTag;
    static PyRef getter_Target(Action& action) { return bareTarget(action.getTarget()); }
    static void setter_Target(Action& action, const NodeArgument& node) { action.setTarget(node.get()); }
    static PyRef getter_OriginalTarget(Action& action) { return bareTarget(action.getOriginalTarget()); }
    static void setter_OriginalTarget(Action& action, const NodeArgument& node) {
        action.setOriginalTarget(node.get());
    }
};

KESTAR_BIND(CPyAction) {
    KESTAR_METHODS(startWithTarget, stop, step);
    KESTAR_PROPERTIES(Done, Tag, Target, OriginalTarget);
}

struct CPyFiniteTimeAction : EngineRecord<FiniteTimeAction> {
    static constexpr auto kCastError = "Failed to cast internal object to type FiniteTimeAction *";

    // The record's type is fixed as CPyFiniteTimeAction, whatever the concrete class of the
    // reversed action. Results of reverse go through bareNew, while objects that an action already
    // holds go through bare.
    static PyRef reverse_Callable(FiniteTimeAction& action) { return bareNew<CPyFiniteTimeAction>(action.reverse()); }
    static constexpr auto getter_Duration = &FiniteTimeAction::getDuration;
    static constexpr auto setter_Duration = &FiniteTimeAction::setDuration;
};

KESTAR_BIND(CPyFiniteTimeAction) {
    KESTAR_METHODS(reverse);
    KESTAR_PROPERTIES(Duration);
}

struct CPyActionInterval : EngineRecord<ActionInterval> {
    static constexpr auto kCastError = "Failed to cast internal object to type ActionInterval *";

    static PyRef reverse_Callable(ActionInterval& action) { return bareNew<CPyActionInterval>(action.reverse()); }
    static constexpr auto getter_Elapsed = &ActionInterval::getElapsed;
    static constexpr auto getter_AmplitudeRate = &ActionInterval::getAmplitudeRate;
    static constexpr auto setter_AmplitudeRate = &ActionInterval::setAmplitudeRate;
};

KESTAR_BIND(CPyActionInterval) {
    KESTAR_METHODS(reverse);
    KESTAR_PROPERTIES(Elapsed, AmplitudeRate);
}

// Has neither a constructor nor members of its own; it only gives scripts the type.
struct CPyActionInstant : ObjectRecord {};

KESTAR_BIND(CPyActionInstant) {}

struct CPySpeed : EngineRecord<Speed> {
    static constexpr auto kCastError = "Failed to cast internal object to type Speed *";
    // The parameter types are deduced from the factory's signature, so a change to makeSpeed
    // changes what scripts may pass. The keywords below have to follow the same order.
    static constexpr auto __init__ = kInitWith<makeSpeed>;
    static constexpr MemberOptions kInitOptions{.keywords{"action", "speed"}};

    // The reversed action comes back as a CPyActionInterval record, not as a CPySpeed one.
    static PyRef reverse_Callable(Speed& action) { return bareNew<CPyActionInterval>(action.reverse()); }
    static constexpr auto getter_Speed = &Speed::getSpeed;
    static constexpr auto setter_Speed = &Speed::setSpeed;
    static PyRef getter_InnerAction(Speed& action) { return bare<CPyActionInterval>(action.getInnerAction()); }
    // Accepts interval actions only, as the constructor does.
    static void setter_InnerAction(Speed& action, const IntervalArgument& inner) { action.setInnerAction(inner.get()); }
};

KESTAR_BIND(CPySpeed) {
    KESTAR_METHODS(reverse);
    KESTAR_PROPERTIES(Speed, InnerAction);
}

struct CPyFollow : EngineRecord<Follow> {
    static constexpr auto __init__ = kInitWith<makeFollow>;
    // The script's name for the boundary is "rect", the second parameter of makeFollow.
    static constexpr MemberOptions kInitOptions{.keywords{"node", "rect"}};

    static constexpr auto getter_BoundarySet = &Follow::isBoundarySet;
    static constexpr auto setter_BoundarySet = &Follow::setBoundarySet;
};

KESTAR_BIND(CPyFollow) {
    KESTAR_PROPERTIES(BoundarySet);
}

}  // namespace vantor2dpython
