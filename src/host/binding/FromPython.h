#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/binding/EngineRecord.h"
#include "host/binding/ValueRecord.h"

namespace vantor2dpython {

// The type of a binding's parameter says how the script's value is read. A conversion that fails raises; a value that
// does not match makes the call do nothing.
//
//   parameter                        as a method's argument            as a property's value
//   float, double                    "f", "d"                          any number
//   int, short, long, enums          "i", "h", "l"                     any number, truncated; the low bits are kept
//   uint8_t, uint16_t                "b", "H"                          the same
//   unsigned, unsigned long          "I", "k"                          a non-negative integer; the low bits are kept
//   std::string, const char*         "s"                               a str; anything else does not match
//   Bytes                            "s#"                              the same
//   AnyText                          "s"                               "s": a unicode converts, anything else raises
//   bool                             True and nothing else is true
//   NotFalse, NonZero                see below
//   Vec2, Size, Color3B, ...         an object of that type; anything else does not match
//   Node&, Node*, RefPtr<Node>, ...  a "Ref" object over such an engine object; anything else does not match
//   Instance<CPyScene, Scene>        the same, and it must also be of that Python type
//   PyObject*, PyRef                 anything
//   std::optional<T>                 may be left out; one that does not match counts as left out

struct Bytes : std::string {};
struct AnyText : std::string {};

// A flag that only the object False switches off.
struct NotFalse {
    bool on;
    operator bool() const { return on; }
};

// A flag given as an integer.
struct NonZero {
    bool on;
    operator bool() const { return on; }
};

template <class Record, class T>
struct Instance : RefPtr<T> {};

// Converts by one of the interpreter's format units. Throws its error.
void parseValue(PyObject* object, const char* format, void* result, Py_ssize_t* length = nullptr);

// The interpreter's float, integer and unsigned conversions. They throw its errors.
double convertToDouble(PyObject* object);
long toLong(PyObject* object);
unsigned long toUnsignedLong(PyObject* object);

inline double toDouble(PyObject* object) {
    return PyFloat_CheckExact(object) ? PyFloat_AS_DOUBLE(object) : convertToDouble(object);
}

// The items of a sequence, held, so that a script cannot pull them away meanwhile. Empty for what is no sequence.
std::vector<PyRef> itemsOf(PyObject* sequence);

enum class Source : uint8_t { Argument, Property };

// Each reader has `read`, whose result is false when the value does not match, and `pass`, which turns that result
// into the parameter.
template <class T>
struct Reader;

template <class T>
struct PlainReader {
    static T& pass(std::optional<T>& held) { return *held; }
};

template <class T>
requires std::is_floating_point_v<T>
struct Reader<T> : PlainReader<T> {
    static std::optional<T> read(PyObject* object, Source) { return static_cast<T>(toDouble(object)); }
};

template <class T>
requires std::is_integral_v<T>
struct Reader<T> : PlainReader<T> {
    static std::optional<T> read(PyObject* object, Source source) {
        if (source == Source::Property) {
            if constexpr (std::is_unsigned_v<T> && sizeof(T) >= 4) return static_cast<T>(toUnsignedLong(object));
            return static_cast<T>(toLong(object));
        }
        constexpr const char* kUnits = std::is_signed_v<T> ? "?Bh?i???l" : "?bH?I???k";
        static constexpr char kFormat[] = {kUnits[sizeof(T)], 0};
        T result;
        parseValue(object, kFormat, &result);
        return result;
    }
};

template <class T>
requires std::is_enum_v<T>
struct Reader<T> : PlainReader<T> {
    // A number that the enumeration's type cannot hold must not pass for one of its values.
    static std::optional<T> read(PyObject* object, Source source) {
        using Number = std::underlying_type_t<T>;
        using Wide = std::conditional_t<std::is_same_v<Number, unsigned>, unsigned, int>;
        const Wide number = *Reader<Wide>::read(object, source);
        return static_cast<T>(std::in_range<Number>(number) ? number : std::numeric_limits<Number>::max());
    }
};

template <>
struct Reader<bool> : PlainReader<bool> {
    static std::optional<bool> read(PyObject* object, Source) { return object == Py_True; }
};

template <>
struct Reader<NotFalse> : PlainReader<NotFalse> {
    static std::optional<NotFalse> read(PyObject* object, Source) { return NotFalse{object != Py_False}; }
};

template <>
struct Reader<NonZero> : PlainReader<NonZero> {
    static std::optional<NonZero> read(PyObject* object, Source source) {
        return NonZero{*Reader<long>::read(object, source) != 0};
    }
};

template <>
struct Reader<const char*> : PlainReader<const char*> {
    static std::optional<const char*> read(PyObject* object, Source source);
};

template <>
struct Reader<std::string_view> : Reader<const char*> {};

template <>
struct Reader<std::string> : PlainReader<std::string> {
    static std::optional<std::string> read(PyObject* object, Source source) {
        return Reader<const char*>::read(object, source);
    }
};

template <>
struct Reader<AnyText> : PlainReader<AnyText> {
    static std::optional<AnyText> read(PyObject* object, Source) {
        return AnyText{*Reader<std::string>::read(object, Source::Argument)};
    }
};

template <>
struct Reader<Bytes> : PlainReader<Bytes> {
    static std::optional<Bytes> read(PyObject* object, Source source);
};

template <>
struct Reader<PyObject*> : PlainReader<PyObject*> {
    static std::optional<PyObject*> read(PyObject* object, Source) { return object; }
};

template <>
struct Reader<PyRef> : PlainReader<PyRef> {
    static std::optional<PyRef> read(PyObject* object, Source) { return PyRef::borrow(object); }
};

template <BoundValue T>
struct Reader<T> : PlainReader<T> {
    static std::optional<T> read(PyObject* object, Source) { return valueOf<T>(object); }
};

template <class T>
struct Reader<RefPtr<T>> {
    static RefPtr<T> read(PyObject* object, Source) { return unwrap<T>(object); }
    static RefPtr<T>& pass(RefPtr<T>& held) { return held; }
};

template <std::derived_from<Ref> T>
struct Reader<T> : Reader<RefPtr<T>> {
    static T& pass(RefPtr<T>& held) { return *held; }
};

template <std::derived_from<Ref> T>
struct Reader<T*> : Reader<RefPtr<std::remove_const_t<T>>> {
    static T* pass(RefPtr<std::remove_const_t<T>>& held) { return held.get(); }
};

template <class Record, class T>
struct Reader<Instance<Record, T>> {
    static Instance<Record, T> read(PyObject* object, Source) { return {unwrap<T, Record>(object)}; }
    static Instance<Record, T>& pass(Instance<Record, T>& held) { return held; }
};

template <class T>
struct Reader<std::optional<T>> {
    using Inner = decltype(Reader<T>::read(nullptr, Source::Argument));

    struct Held {
        Inner inner;
        explicit operator bool() const { return true; }
    };

    static Held read(PyObject* object, Source source) { return {object ? Reader<T>::read(object, source) : Inner{}}; }
    static std::optional<T> pass(Held& held) {
        return held.inner ? std::optional<T>(Reader<T>::pass(held.inner)) : std::nullopt;
    }
};

// The arguments as they came, for the rare binding whose form a parameter list cannot express.
struct Arguments {
    PyObject* positional;
    PyObject* keywords;        // null unless the binding takes keywords
    const char* form;          // the format that its table entry gives, for the reference and for parse
    const char* const* names;  // the keywords that its table entry gives, ending in null

    size_t size() const { return PyTuple_GET_SIZE(positional); }
    PyObject* operator[](size_t index) const { return PyTuple_GET_ITEM(positional, index); }

    // The interpreter's parser, by the table's format and keywords, so that the reference names what it takes.
    // Throws the interpreter's errors.
    template <class... Results>
    void parse(Results*... results) const {
        const bool parsed =
            names[0] ? PyArg_ParseTupleAndKeywords(positional, keywords, form, const_cast<char**>(names), results...)
                     : PyArg_ParseTuple(positional, form, results...);
        if (!parsed) throw PythonError{};
    }
};

}  // namespace vantor2dpython
