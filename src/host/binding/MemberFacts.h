#pragma once

#include <cxxabi.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "host/binding/Invoke.h"

namespace vantor2dpython {

// What a table entry tells a script author, read from the types of its member: the reference in docs/reference is
// made from these. Built only when asked for, never while the types are readied.
struct MemberFacts {
    enum class Kind : uint8_t { Method, StaticMethod, Property, Constructor };

    std::string name;
    Kind kind = Kind::Method;
    std::vector<std::string> parameters;  // the type of each argument, in order
    size_t required = 0;                  // how many of them must be given
    std::vector<std::string> keywords;
    std::string form;    // the interpreter's format, for a member that reads its own arguments
    std::string result;  // of a method, or the type of a property
    bool readable = false;
    bool writable = false;
};

// The class's part of the reference, beside its members.
struct ClassFacts {
    const std::type_info* engine = nullptr;  // the engine class that its members act on
    bool hasInit = false;
    bool instantiable = true;  // false when calling the type gives None
    std::vector<MemberFacts> members;
};

namespace detail {

template <class T>
inline constexpr bool kIsRefPtr = false;
template <class T>
inline constexpr bool kIsRefPtr<RefPtr<T>> = true;

template <class T>
inline constexpr bool kIsInstance = false;
template <class Record, class T>
inline constexpr bool kIsInstance<Instance<Record, T>> = true;

template <class T>
struct Unwrapped {
    using Type = T;
};
template <class T>
struct Unwrapped<std::optional<T>> : Unwrapped<T> {};
template <class T>
struct Unwrapped<RefPtr<T>> {
    using Type = T;
};
template <class T>
struct Unwrapped<T*> {
    using Type = T;
};

std::string demangled(const std::type_info& type);

// An engine class, to be named after the bound type that stands for it.
inline std::string engineText(const std::type_info& type) {
    return "engine:" + demangled(type);
}

// How a script sees a parameter's or a result's C++ type.
template <class T>
std::string typeText() {
    using U = std::remove_cvref_t<T>;
    using Inner = std::remove_cv_t<typename Unwrapped<U>::Type>;
    if constexpr (std::is_void_v<U>) {
        return "None";
    } else if constexpr (kIsOptional<U>) {
        return typeText<typename U::value_type>();
    } else if constexpr (std::is_same_v<U, bool>) {
        return "bool";
    } else if constexpr (std::is_same_v<U, NotFalse>) {
        return "bool (anything but False is on)";
    } else if constexpr (std::is_same_v<U, NonZero>) {
        return "int (0 is off)";
    } else if constexpr (std::is_floating_point_v<U>) {
        return "float";
    } else if constexpr (std::is_same_v<U, Long>) {
        return "long";
    } else if constexpr (std::is_integral_v<U> || std::is_enum_v<U>) {
        return "int";
    } else if constexpr (std::is_same_v<U, AnyText>) {
        return "str or unicode";
    } else if constexpr (std::is_convertible_v<const U&, std::string_view> || std::is_same_v<U, Bytes>) {
        return "str";
    } else if constexpr (std::is_same_v<U, PyObject*> || std::is_same_v<U, PyRef> || std::is_same_v<U, Loan>) {
        return "object";
    } else if constexpr (BoundValue<U>) {
        return ClassRow<typename ValueClass<U>::Record>::kName;
    } else if constexpr (kIsInstance<U>) {
        return [&]<class Record, class E>(Instance<Record, E>*) {
            return std::string(ClassRow<Record>::kName);
        }(static_cast<U*>(nullptr));
    } else if constexpr (std::derived_from<Inner, Ref>) {
        return engineText(typeid(Inner));
    } else {
        return demangled(typeid(U));
    }
}

template <class R, class... Ps>
R resultOf(R (*)(Ps...));
template <class R, class C, class... Ps>
R resultOf(R (C::*)(Ps...));
template <class R, class C, class... Ps>
R resultOf(R (C::*)(Ps...) const);
template <class F, class C>
requires std::is_object_v<F> F resultOf(F C::*);

template <auto Member>
using ResultOf = decltype(resultOf(Member));

// A type's text is made only when the reference asks for it: a table entry keeps no more than its address.
using TypeTextOf = std::string (*)();

// A call's types as constants, so that describing a member takes no code of its own.
struct CallTypes {
    const TypeTextOf* parameters;
    size_t count;
    size_t required;      // how many of them must be given
    bool readsArguments;  // a member that takes Arguments, whose format says what they are
    TypeTextOf result;
};

template <class... Ps>
inline constexpr std::array<TypeTextOf, sizeof...(Ps)> kTypeTexts{&typeText<Ps>...};

template <class R, class... Ps>
constexpr CallTypes callTypes(TypeList<Ps...>) {
    if constexpr (std::is_same_v<TypeList<Ps...>, TypeList<Arguments>>) {
        return {nullptr, 0, 0, true, &typeText<R>};
    } else {
        return {kTypeTexts<Ps...>.data(), sizeof...(Ps), (size_t{!kIsOptional<Ps>} + ... + 0), false, &typeText<R>};
    }
}

template <class Self, bool kStatic, auto Member>
inline constexpr CallTypes kCallTypes =
    callTypes<ResultOf<Member>>(typename Signature<Self, kStatic, Member>::Parameters{});

// Adds a member's facts to its class's.
void describeCall(ClassFacts& facts, const char* name, MemberFacts::Kind kind, const MemberOptions& options,
                  const CallTypes& types);
void describeProperty(ClassFacts& facts, const char* name, bool readable, bool writable, TypeTextOf type);

}  // namespace detail
}  // namespace vantor2dpython
