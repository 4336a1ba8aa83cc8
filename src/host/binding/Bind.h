/*
 * Turns plain C++ member functions into the method, property and constructor tables that the
 * interpreter reads. KESTAR_BIND defines a static ClassBinding that stores addMembers for the
 * class; the table body in braces runs later, when addMembers is called with a ClassMembers to
 * fill. An entry is a function stamped out for one member and one set of options, so it needs no
 * data at run time, and it reaches the member through guarded, which is given the error text to
 * use. When members.facts is set, the same pass also describes the members there.
 */
#pragma once

// All that a binding includes of the framework. docs/architecture.md walks through writing one.

#include <memory>

#include "host/binding/CPyModule.h"
#include "host/binding/Invoke.h"
#include "host/binding/MemberFacts.h"

namespace vantor2dpython {

// A method that accepts anything and does nothing, or a getter that always gives None.
inline void doNothing() {}

// A setter that ignores its value.
inline void ignoreValue(__CPyClassBase&, PyObject*) {}

namespace detail {

// Table entries pass their options as the type of a lambda, because the interpreter hands methods no closure.
template <class Options>
inline constexpr MemberOptions kOptions = Options{}();

template <class Self, class Options>
inline constexpr const char* kErrorText = kOptions<Options>.error ? kOptions<Options>.error : Self::kCastError;

template <class Self, bool kStatic, auto Member, class Options>
PyObject* callMember(PyObject* self, PyObject* positional, PyObject* keywords) {
    using Parameters = typename Signature<Self, kStatic, Member>::Parameters;
    // Module functions are not in the reference.
    static_assert(!std::is_same_v<Parameters, TypeList<Arguments>> || kOptions<Options>.form ||
                      std::is_same_v<Self, __CPyClassBase>,
                  "a member that takes Arguments gives their format as .form");
    // The member runs inside guarded because a C++ exception must not unwind through the
    // interpreter's C frames.
    return guarded(kErrorText<Self, Options>, [&] {
        return invokeMethod<Self, kStatic, Member>(
            self, {positional, keywords, kOptions<Options>.form, kOptions<Options>.keywords.data()}, kOptions<Options>,
            Parameters{});
    });
}

template <class Self, bool kStatic, auto Member, class Options>
PyMethodDef methodEntry(const char* name, int flags, Options) {
    // The first keyword name decides the calling convention: with one, the interpreter passes
    // three arguments and METH_KEYWORDS must be set; without, it passes two and refuses keywords
    // itself.
    if constexpr (kOptions<Options>.keywords[0] != nullptr) {
        auto* function = reinterpret_cast<void (*)()>(&callMember<Self, kStatic, Member, Options>);
        return {name, reinterpret_cast<PyCFunction>(function), flags | METH_VARARGS | METH_KEYWORDS, nullptr};
    } else {
        const PyCFunction function = [](PyObject* self, PyObject* positional) {
            return callMember<Self, kStatic, Member, Options>(self, positional, nullptr);
        };
        return {name, function, flags | METH_VARARGS, nullptr};
    }
}

template <class Self, bool kStatic, auto Member, class Options>
void addMethod(ClassMembers& members, const char* name, Options options) {
    // METH_STATIC makes the interpreter wrap the function as a staticmethod, which it calls with a
    // null self.
    members.__methods__.push_back(methodEntry<Self, kStatic, Member>(name, kStatic ? METH_STATIC : 0, options));
    if (members.facts) {
        using enum MemberFacts::Kind;
        describeCall(*members.facts, name, kStatic ? StaticMethod : Method, kOptions<Options>,
                     kCallTypes<Self, kStatic, Member>);
    }
}

// A property's type is what its getter gives, or else what its setter takes.
template <class Self, auto Getter, auto Setter>
void addPropertyFacts(ClassMembers& members, const char* name) {
    if (!members.facts) return;
    // Asked of the types: under the sanitizers a function's address is no constant to compare.
    constexpr bool kReadable = !std::is_null_pointer_v<decltype(Getter)>;
    constexpr bool kWritable = !std::is_null_pointer_v<decltype(Setter)>;
    // Picks the function that spells the type without calling it. For a write-only property the
    // inner lambda deduces P from the setter's parameter list, so a setter that takes other than
    // one value does not compile.
    constexpr TypeTextOf kType = [] {
        if constexpr (kReadable) {
            return &typeText<ResultOf<Getter>>;
        } else {
            return []<class P>(TypeList<P>) {
                return &typeText<P>;
            }(typename Signature<Self, false, Setter>::Parameters{});
        }
    }();
    describeProperty(*members.facts, name, kReadable, kWritable, kType);
}

template <class Self, auto Member, class Options>
initproc initEntry(Options) {
    return [](PyObject* self, PyObject* positional, PyObject* keywords) {
        return toStatus(callMember<Self, false, Member, Options>(self, positional, keywords));
    };
}

template <class Self, auto Member, class Options>
getter getterEntry(Options) {
    return [](PyObject* self, void*) {
        return guarded(kErrorText<Self, Options>, [self] {
            const ReceiverOf<Self, false, Member> receiver(self);
            return receiver ? invoke<Member>(receiver) : answer(kOptions<Options>.otherwise);
        });
    };
}

template <class Self, auto Member, class Options>
setter setterEntry(Options) {
    return [](PyObject* self, PyObject* value, void*) {
        // On del of the attribute the interpreter calls this with a null value, which goes on to
        // invokeSetter unchanged.
        return toStatus(guarded(kErrorText<Self, Options>, [self, value] {
            return invokeSetter<Self, Member>(self, value, typename Signature<Self, false, Member>::Parameters{});
        }));
    };
}

// Serves as tp_new and leaves the call's arguments to __init__. Where the class is not
// instantiable, or no CPyModule has been built yet, the script gets None, and the interpreter then
// skips __init__ because None is no instance of the type.
template <class Self>
PyObject* newRecord(PyTypeObject* type, PyObject*, PyObject*) {
    return guarded(Self::kCastError, [type] {
        if (!Self::kInstantiable || !CPyModule::m_pClassBase) return PyRef::none();
        // The type may be a script's subclass, whose instances can be larger than Self, so the
        // space comes from the type passed in.
        PyRef record = allocateRecord(type);
        // No C++ constructor runs on the record, so a class whose fields need more than what
        // tp_alloc leaves gives them their first values in __new__.
        if constexpr (requires { &Self::__new__; }) Self::__new__(*static_cast<Self*>(record.get()));
        return record;
    });
}

template <class Self>
void deleteRecord(PyObject* record) {
    // Read before the destructor ends the record. It is the free function of the object's actual
    // type, which for a script's subclass can differ from that of Self.
    const freefunc free = Py_TYPE(record)->tp_free;
    std::destroy_at(static_cast<Self*>(record));
    free(record);
}

template <class Self, void (*AddTable)(ClassMembers&)>
void addMembers(ClassMembers& members) {
    // The interpreter allocates by the size in the table, so a larger Self would write past the
    // end of its memory.
    static_assert(sizeof(Self) <= ClassRow<Self>::kSize, "the record outgrew its row in ClassTable.def");
    members.__new__ = &newRecord<Self>;
    members.__del__ = &deleteRecord<Self>;
    if constexpr (requires { &Self::__init__; }) {
        const auto options = [] {
            if constexpr (requires { Self::kInitOptions; }) {
                return Self::kInitOptions;
            } else {
                return MemberOptions{};
            }
        };
        members.__init__ = initEntry<Self, Self::__init__>(options);
        if (members.facts) {
            members.facts->hasInit = true;
            describeCall(*members.facts, "__init__", MemberFacts::Kind::Constructor, options(),
                         kCallTypes<Self, false, Self::__init__>);
        }
    } else {
        // Without an __init__ the class accepts whatever arguments it is given and ignores them.
        members.__init__ = [](PyObject*, PyObject*, PyObject*) { return 0; };
    }
    if constexpr (requires { typename Self::Engine; }) {
        if (members.facts) members.facts->engine = &typeid(typename Self::Engine);
    }
    if (members.facts) members.facts->instantiable = Self::kInstantiable;
    AddTable(members);
}

}  // namespace detail
}  // namespace vantor2dpython

// Opens the table of a bound class: KESTAR_BIND(CPyNode) { KESTAR_PROPERTIES(x, y); KESTAR_METHODS(pause); }
// The entries also work in a function template of that form, for a family: `template <class Self> void (ClassMembers&
// members)`.
#define KESTAR_BIND(Record)                                                                                 \
    template <class Self>                                                                                   \
    static void addTableOf##Record(ClassMembers&);                                                          \
    static const ClassBinding kBindingOf##Record(ClassRow<Record>::kId,                                     \
                                                 &detail::addMembers<Record, &addTableOf##Record<Record>>); \
    template <class Self>                                                                                   \
    static void addTableOf##Record([[maybe_unused]] ClassMembers& members)

// One entry; the further arguments are designated fields of MemberOptions.
#define KESTAR_METHOD(name, ...) \
    detail::addMethod<Self, false, Self::name##_Callable>(members, #name, KESTAR_OPTIONS(__VA_ARGS__))

#define KESTAR_STATIC_METHOD(name, ...) \
    detail::addMethod<Self, true, Self::name##_Callable>(members, #name, KESTAR_OPTIONS(__VA_ARGS__))

// The two requires tests find which of the getter and the setter the class has. For x with only
// getter_x, entry.get is filled and entry.set stays null, which the interpreter answers with an
// AttributeError on assignment. Both directions share one set of options. The reference to the
// entry is good only until the next entry is appended, since the vector may move.
#define KESTAR_PROPERTY(name, ...)                                                                          \
    do {                                                                                                    \
        constexpr bool kReadable = requires {                                                               \
            Self::getter_##name;                                                                            \
        };                                                                                                  \
        constexpr bool kWritable = requires {                                                               \
            Self::setter_##name;                                                                            \
        };                                                                                                  \
        static_assert(kReadable || kWritable, "no getter_" #name " and no setter_" #name);                  \
        constexpr auto kEntryOptions = KESTAR_OPTIONS(__VA_ARGS__);                                         \
        PyGetSetDef& entry = members.__getsets__.emplace_back(PyGetSetDef{const_cast<char*>(#name)});       \
        if constexpr (kReadable) entry.get = detail::getterEntry<Self, Self::getter_##name>(kEntryOptions); \
        if constexpr (kWritable) entry.set = detail::setterEntry<Self, Self::setter_##name>(kEntryOptions); \
        detail::addPropertyFacts<Self, KESTAR_MEMBER_OR_NULL(kReadable, getter_##name),                     \
                                 KESTAR_MEMBER_OR_NULL(kWritable, setter_##name)>(members, #name);          \
    } while (false)

// The member, or null where the class has none. The branch not taken is discarded, so it may name a missing member.
#define KESTAR_MEMBER_OR_NULL(exists, member) \
    [] {                                      \
        if constexpr (exists) {               \
            return Self::member;              \
        } else {                              \
            return nullptr;                   \
        }                                     \
    }()

// A function of a module, for CPyModule::addFunction. It is written like a static method.
#define KESTAR_FUNCTION(name, function, ...) \
    detail::methodEntry<__CPyClassBase, true, function>(name, 0, KESTAR_OPTIONS(__VA_ARGS__))

// Up to 64 entries without options.
#define KESTAR_METHODS(...) KESTAR_FOR_EACH(KESTAR_METHOD, __VA_ARGS__)
#define KESTAR_STATIC_METHODS(...) KESTAR_FOR_EACH(KESTAR_STATIC_METHOD, __VA_ARGS__)
#define KESTAR_PROPERTIES(...) KESTAR_FOR_EACH(KESTAR_PROPERTY, __VA_ARGS__)

// Each expansion is a lambda with a type of its own, from which kOptions rebuilds the values at
// compile time. KESTAR_OPTIONS(.form = "s") gives MemberOptions{.form = "s"}, and no arguments
// give the defaults.
#define KESTAR_OPTIONS(...) [] { return MemberOptions{__VA_ARGS__}; }

// The preprocessor has no loop: each rescan handles one more name.
#define KESTAR_FOR_EACH(macro, ...) KESTAR_RESCAN_64(KESTAR_EACH(macro, __VA_ARGS__))
// Handles one name and leaves the rest for a later scan. With M, a, b the first scan gives M(a);
// KESTAR_EACH_AGAIN ()(M, b), and the next turns the tail into M(b). Naming KESTAR_EACH directly
// would stop after a, because a macro is not expanded inside its own expansion.
#define KESTAR_EACH(macro, first, ...) macro(first) __VA_OPT__(; KESTAR_EACH_AGAIN KESTAR_PARENS(macro, __VA_ARGS__))
#define KESTAR_EACH_AGAIN() KESTAR_EACH
#define KESTAR_PARENS ()
// Scans add up as one for the argument plus those of the nested macros: KESTAR_RESCAN_4 adds 1 + 4
// = 5, KESTAR_RESCAN_16 adds 1 + 4 * 5 = 21, and this one 1 + 5 + 3 * 21 = 69, enough for 64
// names. Names beyond the last scan would stay unexpanded.
#define KESTAR_RESCAN_64(...) KESTAR_RESCAN_16(KESTAR_RESCAN_16(KESTAR_RESCAN_16(KESTAR_RESCAN_4(__VA_ARGS__))))
#define KESTAR_RESCAN_16(...) KESTAR_RESCAN_4(KESTAR_RESCAN_4(KESTAR_RESCAN_4(KESTAR_RESCAN_4(__VA_ARGS__))))
#define KESTAR_RESCAN_4(...) KESTAR_RESCAN(KESTAR_RESCAN(KESTAR_RESCAN(KESTAR_RESCAN(__VA_ARGS__))))
#define KESTAR_RESCAN(...) __VA_ARGS__
