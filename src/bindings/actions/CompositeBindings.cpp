/*
 * Makes the actions that contain other actions available to scripts. Sequence and Spawn share a
 * factory that gathers a script's sequence into a list of finite actions, while Repeat and
 * RepeatForever pass their arguments straight to the engine's constructors. Inner actions come
 * back as records of a fixed type, chosen to match what the action accepts.
 */
#include "bindings/actions/ActionRecord.h"
#include "engine/actions/Composites.h"

namespace vantor2dpython {
namespace {

// Items that are no finite actions are skipped, but an empty record is an error.
template <class Composite>
RefPtr<Ref> makeFromSequence(PyObject* sequence) {
    // Anything that is not a sequence gives null, and so a record without an engine object, and no
    // exception.
    if (!PySequence_Check(sequence)) return nullptr;
    CompositeAction::Actions actions;
    for (const PyRef& item : itemsOf(sequence)) {
        // This check comes before unwrap so that an empty record raises and is not passed over
        // like an unsuitable item. For [move, "x", fade] the string is skipped and two actions
        // remain, but a record that holds no object ends the construction with ValueError.
        if (isInstance<CPyRef>(item.get()) && !engineObjectOf(item.get())) {
            throwPythonError(PyExc_ValueError, "Value is NULL for type Ref");
        }
        if (auto action = unwrap<FiniteTimeAction>(item.get())) actions.push_back(std::move(action));
    }
    // Reached with an empty list too, so [] makes a composite without actions where a non-sequence
    // makes none.
    return makeRef<Composite>(actions);
}

// Needs its own factory because construct would pass the node argument on as it is, and here its
// pointer is taken out first.
RefPtr<Ref> makeTargetedAction(const NodeArgument& target, const FiniteActionArgument& action) {
    return makeRef<TargetedAction>(target.get(), action);
}

}  // namespace

KESTAR_BIND_ACTION(CPySequence, makeFromSequence<Sequence>, "actions")
KESTAR_BIND_ACTION(CPySpawn, makeFromSequence<Spawn>, "actions")

struct CPyRepeat : EngineRecord<Repeat> {
    static constexpr auto kCastError = "Failed to cast internal object to type Repeat *";
    // The parameter types are spelled out because construct cannot deduce them here: kInitWith
    // needs one definite function whose signature it can read.
    static constexpr auto __init__ = kInitWith<construct<Repeat, FiniteActionArgument, unsigned>>;
    static constexpr MemberOptions kInitOptions{.keywords{"action", "times"}};

    static PyRef getter_InnerAction(Repeat& action) { return bare<CPyFiniteTimeAction>(action.getInnerAction()); }
    static void setter_InnerAction(Repeat& action, const FiniteActionArgument& inner) {
        action.setInnerAction(inner.get());
    }
};

KESTAR_BIND(CPyRepeat) {
    KESTAR_PROPERTIES(InnerAction);
}

struct CPyRepeatForever : EngineRecord<RepeatForever> {
    static constexpr auto kCastError = "Failed to cast internal object to type RepeatForever *";
    // Only interval actions are accepted, where Repeat takes any finite action. The getter and
    // setter of InnerAction keep to the same type.
    static constexpr auto __init__ = kInitWith<construct<RepeatForever, IntervalArgument>>;
    static constexpr MemberOptions kInitOptions{.keywords{"action"}};

    static PyRef getter_InnerAction(RepeatForever& action) { return bare<CPyActionInterval>(action.getInnerAction()); }
    static void setter_InnerAction(RepeatForever& action, const IntervalArgument& inner) {
        action.setInnerAction(inner.get());
    }
};

KESTAR_BIND(CPyRepeatForever) {
    KESTAR_PROPERTIES(InnerAction);
}

struct CPyTargetedAction : EngineRecord<TargetedAction> {
    static constexpr auto kCastError = "Failed to cast internal object to type TargetedAction *";
    static constexpr auto __init__ = kInitWith<makeTargetedAction>;
    static constexpr MemberOptions kInitOptions{.keywords{"target", "action"}};

    // The record is a plain CPyNode one even for a node that has a script wrapper, unlike the
    // Target property of CPyAction.
    static PyRef getter_ForcedTarget(TargetedAction& action) { return bare<CPyNode>(action.getForcedTarget()); }
    static void setter_ForcedTarget(TargetedAction& action, const NodeArgument& node) {
        action.setForcedTarget(node.get());
    }
};

KESTAR_BIND(CPyTargetedAction) {
    KESTAR_PROPERTIES(ForcedTarget);
}

}  // namespace vantor2dpython
