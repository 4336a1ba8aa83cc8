#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vantor2d {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::map<std::string, Value, std::less<>>;

// A piece of data from a description file: nothing, a flag, a number, a text, an array or a map.
// Reading never fails: numbers and texts convert, and whatever is missing or of another kind reads as zero or empty.
class Value {
public:
    using Storage = std::variant<std::monostate, bool, int, double, std::string, ValueVector, ValueMap>;

    Value() = default;
    Value(bool flag) : storage_(flag) {}
    Value(int number) : storage_(number) {}
    Value(double number) : storage_(number) {}
    Value(const char* text) : storage_(std::string(text)) {}
    Value(std::string text) : storage_(std::move(text)) {}
    Value(ValueVector items) : storage_(std::move(items)) {}
    Value(ValueMap entries) : storage_(std::move(entries)) {}

    bool isNull() const { return storage_.index() == 0; }
    bool isMap() const { return std::holds_alternative<ValueMap>(storage_); }
    // For std::visit.
    const Storage& getStorage() const { return storage_; }

    bool asBool() const;
    int asInt() const;
    float asFloat() const;
    double asDouble() const;
    // Only a text has one.
    const std::string& asString() const;
    const ValueVector& asVector() const;
    const ValueMap& asMap() const;

    // A map's entry; a null value when there is none.
    const Value& operator[](std::string_view key) const;

private:
    template <class T>
    const T& getOrEmpty() const;

    Storage storage_;
};

}  // namespace vantor2d
