#pragma once

#include "engine/actions/FiniteTimeAction.h"
#include "host/binding/Bind.h"

// What the action bindings share. An action has no wrapper: its record's __init__ calls a factory, and an action on its
// way back to a script is a bare record of a fixed type, such as bareNew<CPyActionInterval>(action).

namespace vantor2dpython {

using NodeArgument = Instance<CPyNode, Node>;
using FiniteActionArgument = Instance<CPyAction, FiniteTimeAction>;
using IntervalArgument = Instance<CPyAction, ActionInterval>;

// The factory that hands the script's arguments straight to T's constructor.
template <class T, class... Parameters>
RefPtr<Ref> construct(Parameters... arguments) {
    return makeRef<T>(arguments...);
}

template <auto Factory, class... Parameters>
void initWith(ObjectRecord& self, Parameters... arguments) {
    if (RefPtr<Ref> object = Factory(arguments...)) self.setNewObject(std::move(object));
}

// The __init__ that reads a factory's parameters and keeps its result, if there is one.
template <auto Factory>
inline constexpr auto kInitWith = []<class Result, class... Parameters>(Result (*)(Parameters...)) {
    return &initWith<Factory, Parameters...>;
}(Factory);

}  // namespace vantor2dpython

// Binds a type that has a constructor and no members. The further arguments are the constructor's keywords.
#define KESTAR_BIND_ACTION(Record, factory, ...)                             \
    struct Record : ObjectRecord {                                           \
        static constexpr auto __init__ = kInitWith<factory>;                 \
        static constexpr MemberOptions kInitOptions{.keywords{__VA_ARGS__}}; \
    };                                                                       \
    KESTAR_BIND(Record) {}
