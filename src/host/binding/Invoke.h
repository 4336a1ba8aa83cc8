#pragma once

#include <array>
#include <functional>
#include <span>
#include <tuple>

#include "engine/base/Log.h"
#include "host/binding/Call.h"
#include "host/binding/FromPython.h"

namespace vantor2dpython {

enum class Answer : uint8_t { None, False, Zero };

inline constexpr size_t kMaxParameters = 10;

// What a table entry can say beyond its member's signature.
struct MemberOptions {
    std::array<const char*, kMaxParameters + 1> keywords{};
    const char* error = nullptr;         // replaces the class's kCastError
    Answer otherwise = Answer::None;     // when there is no engine object, or an argument does not match
    const char* parseFailure = nullptr;  // logged when the arguments do not parse
    const char* form = nullptr;          // the format of a member that takes Arguments, which it parses by
};

// A receiver that is wanted both as the engine object and as the Python object.
template <class T>
struct This {
    ObjectRecord& record;
    T& object;

    T* operator->() const { return &object; }
};

namespace detail {

PyRef answer(Answer answer);

// Checks the count, sorts keywords into their places and holds each argument. Throws the interpreter's errors.
void collectArguments(const Arguments& arguments, const MemberOptions& options, size_t required, std::span<PyRef> into);

// Logs its line unless that has been taken away by the time it ends.
struct PendingLog {
    ~PendingLog() {
        if (line) log("%s", line);
    }
    const char* line;
};

template <class... Types>
struct TypeList {};

struct NoReceiver {};

template <class T>
inline constexpr bool kIsOptional = false;
template <class T>
inline constexpr bool kIsOptional<std::optional<T>> = true;

// A pointer to an inherited member names the base class, yet the object must be of the binding's own engine class.
template <class Self, class Class>
struct ReceiverClass {
    using Type = Class;
};
template <class Self, class Class>
requires std::derived_from<typename Self::Engine, Class>
struct ReceiverClass<Self, Class> {
    using Type = typename Self::Engine;
};

template <class R, class... Ps>
struct SignatureOf {
    using Receiver = std::remove_cvref_t<R>;
    using Parameters = TypeList<std::remove_cvref_t<Ps>...>;
};

// Splits a member's signature into its receiver and the parameters that the script supplies.
template <class Self, bool kStatic, class Result, class... Ps>
auto signature(Result (*)(Ps...)) {
    if constexpr (kStatic || sizeof...(Ps) == 0) {
        return SignatureOf<NoReceiver, Ps...>{};
    } else {
        return SignatureOf<Ps...>{};
    }
}
template <class Self, bool kStatic, class Result, class Class, class... Ps>
auto signature(Result (Class::*)(Ps...)) -> SignatureOf<typename ReceiverClass<Self, Class>::Type, Ps...>;
template <class Self, bool kStatic, class Result, class Class, class... Ps>
auto signature(Result (Class::*)(Ps...) const) -> SignatureOf<typename ReceiverClass<Self, Class>::Type, Ps...>;
template <class Self, bool kStatic, class Field, class Class>
requires std::is_object_v<Field>
auto signature(Field Class::*) -> SignatureOf<typename ReceiverClass<Self, Class>::Type, Field>;

template <class Self, bool kStatic, auto Member>
using Signature = decltype(signature<Self, kStatic>(Member));

// Finds a member's receiver, and holds its engine object for the length of the call.
template <class Self, bool kStatic, class T>
class Receiver {
public:
    explicit Receiver([[maybe_unused]] PyObject* self) {
        if constexpr (kStatic) {
            object_ = &T::getInstance();
        } else if constexpr (BoundValue<T>) {
            object_ = &static_cast<ValueRecord<T>*>(self)->value();
        } else if constexpr (std::derived_from<T, PyObject>) {
            object_ = static_cast<T*>(self);
            if constexpr (std::derived_from<T, ObjectRecord>) held_ = object_->getObject();
        } else if constexpr (std::derived_from<Self, ObjectRecord>) {
            held_ = static_cast<ObjectRecord*>(self)->getObject();
            object_ = refCast<T>(held_.get());
        } else {
            held_ = engineObjectOf(self);
            object_ = refCast<T>(held_.get());
        }
    }

    explicit operator bool() const { return object_ != nullptr; }
    T& get() const { return *object_; }

private:
    RefPtr<Ref> held_;
    T* object_;
};

template <class Self, class T>
class Receiver<Self, false, This<T>> : public Receiver<Self, false, T> {
public:
    explicit Receiver(PyObject* self) : Receiver<Self, false, T>(self), self_(self) {}
    This<T> get() const { return {*static_cast<ObjectRecord*>(self_), Receiver<Self, false, T>::get()}; }

private:
    PyObject* self_;
};

template <class Self, bool kStatic>
class Receiver<Self, kStatic, NoReceiver> {
public:
    explicit Receiver(PyObject*) {}
    explicit operator bool() const { return true; }
};

template <auto Member, class AnyReceiver, class... Values>
PyRef invoke([[maybe_unused]] const AnyReceiver& receiver, Values&&... values) {
    const auto run = [&]() -> decltype(auto) {
        if constexpr (!requires { receiver.get(); }) {
            return Member(std::forward<Values>(values)...);
        } else if constexpr (std::is_member_object_pointer_v<decltype(Member)> && sizeof...(Values) == 1) {
            ((receiver.get().*Member = values), ...);
        } else {
            return std::invoke(Member, receiver.get(), std::forward<Values>(values)...);
        }
    };
    if constexpr (std::is_void_v<decltype(run())>) {
        run();
        return PyRef::none();
    } else {
        return toPython(run());
    }
}

template <class Self, bool kStatic, auto Member>
using ReceiverOf = Receiver<Self, kStatic, typename Signature<Self, kStatic, Member>::Receiver>;

// The receiver is looked up last, because converting an argument can run script code.
template <class Self, bool kStatic, auto Member, class... Ps>
PyRef invokeMethod(PyObject* self, const Arguments& arguments, const MemberOptions& options, TypeList<Ps...>) {
    static_assert(sizeof...(Ps) <= kMaxParameters);
    const auto run = [&](auto&&... values) {
        const ReceiverOf<Self, kStatic, Member> receiver(self);
        return receiver ? invoke<Member>(receiver, values...) : answer(options.otherwise);
    };
    if constexpr (sizeof...(Ps) == 0) {
        return run();
    } else if constexpr (std::is_same_v<TypeList<Ps...>, TypeList<Arguments>>) {
        return run(arguments);
    } else {
        std::array<PyRef, sizeof...(Ps)> objects;
        PendingLog failure{options.parseFailure};
        collectArguments(arguments, options, (size_t{!kIsOptional<Ps>} + ...), objects);
        return [&]<size_t... I>(std::index_sequence<I...>) {
            std::tuple<decltype(Reader<Ps>::read(nullptr, Source::Argument))...> held{
                Reader<Ps>::read(objects[I].get(), Source::Argument)...};
            failure.line = nullptr;
            if (!(static_cast<bool>(std::get<I>(held)) && ...)) return answer(options.otherwise);
            return run(Reader<Ps>::pass(std::get<I>(held))...);
        }
        (std::index_sequence_for<Ps...>{});
    }
}

template <class Self, auto Member, class P>
PyRef invokeSetter(PyObject* self, PyObject* value, TypeList<P>) {
    using enum __CPyClassBase::OnDelete;
    const ReceiverOf<Self, false, Member> receiver(self);
    if (!receiver) return PyRef::none();
    if (!value) {
        constexpr bool kIsFlag = std::is_same_v<P, bool>;
        constexpr bool kIsNumber = !kIsFlag && (std::is_arithmetic_v<P> || std::is_enum_v<P>);
        if (Self::kOnDelete == Raise || (Self::kOnDelete == ByKind && kIsNumber)) {
            throwPythonError(PyExc_TypeError, "this attribute cannot be deleted");
        }
        if (Self::kOnDelete == Ignore || !kIsFlag) return PyRef::none();
        value = Py_False;
    }
    auto held = Reader<P>::read(value, Source::Property);
    if (held) invoke<Member>(receiver, Reader<P>::pass(held));
    return PyRef::none();
}

// The border between the interpreter and native code: no exception passes, and leaving is a safe point.
template <class Body>
PyObject* guarded(const char* castError, const Body& body) noexcept {
    PyObject* result = nullptr;
    try {
        result = body().detach();
    } catch (...) {
        raiseCurrentException(castError);
    }
    PyRef::releasePostponed();
    return result;
}

inline int toStatus(PyObject* result) {
    return PyRef::steal(result) ? 0 : -1;
}

}  // namespace detail
}  // namespace vantor2dpython
