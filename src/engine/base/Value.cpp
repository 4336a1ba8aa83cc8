/*
 * Converts a stored value to the kind the caller asks for. The number readers all go through
 * asDouble(), and the others fall back to shared empty instances, so a returned reference is valid
 * even when nothing fits.
 */
#include "engine/base/Value.h"

#include <charconv>

#include "engine/base/Geometry.h"
#include "engine/base/Shutdown.h"

namespace vantor2d {

template <class T>
const T& Value::getOrEmpty() const {
    const T* held = std::get_if<T>(&storage_);
    return held ? *held : immortal<const T>();
}

double Value::asDouble() const {
    if (const auto* flag = std::get_if<bool>(&storage_)) return *flag;
    if (const auto* whole = std::get_if<int>(&storage_)) return *whole;
    if (const auto* real = std::get_if<double>(&storage_)) return *real;
    // Unlike strtod, from_chars does not follow the locale.
    const std::string& text = asString();
    double number = 0;
    // from_chars takes neither leading blanks nor a plus sign. A text of nothing else gives npos,
    // which min() turns into an empty range; the number then stays 0. " +12px" reads as 12.
    const size_t start = std::min(text.find_first_not_of(" \t\r\n+"), text.size());
    std::from_chars(text.data() + start, text.data() + text.size(), number);
    return number;
}

bool Value::asBool() const {
    return asString() == "true" || asDouble() != 0;
}

int Value::asInt() const {
    return saturate<int>(asDouble());
}

float Value::asFloat() const {
    constexpr double kLimit = std::numeric_limits<float>::max();
    // Converting a double beyond the range of float is undefined, so 1e300 becomes the largest
    // float first.
    return static_cast<float>(std::clamp(asDouble(), -kLimit, kLimit));
}

const std::string& Value::asString() const {
    return getOrEmpty<std::string>();
}

const ValueVector& Value::asVector() const {
    return getOrEmpty<ValueVector>();
}

const ValueMap& Value::asMap() const {
    return getOrEmpty<ValueMap>();
}

const Value& Value::operator[](std::string_view key) const {
    const ValueMap& entries = asMap();
    const auto found = entries.find(key);
    return found != entries.end() ? found->second : immortal<const Value>();
}

}  // namespace vantor2d
