#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Vertex.h"

namespace vantor2d {

enum class ScreenEncoding : uint8_t { Json, Cbor, Either };

// A value of a screen document, and its place there. Whatever finds it wrong throws std::runtime_error naming that
// place.
class ScreenField {
public:
    // The document's top.
    static ScreenField parse(std::string_view bytes, ScreenEncoding encoding);

    [[noreturn]] void reject(const std::string& complaint) const;

    std::optional<ScreenField> find(const std::string& key) const;
    ScreenField operator[](const std::string& key) const;
    std::vector<std::string> getKeys() const;
    void allowOnly(std::initializer_list<std::string_view> keys) const;
    std::vector<ScreenField> getItems() const;

    // Vectors, sizes, rectangles and colours are arrays of numbers. A colour's alpha may be left out.
    template <class T>
    T as() const;
    // One number stands for all of them; a flag is 0 or 1.
    std::array<float, 3> asNumbers(size_t count) const;
    // The index of the text among the choices.
    int choose(std::initializer_list<std::string_view> choices) const;

private:
    ScreenField(std::shared_ptr<const nlohmann::json> value, std::string place);

    ScreenField below(const nlohmann::json& value, const std::string& step) const;
    std::vector<float> getNumbers(size_t least, size_t most) const;

    // Shares the ownership of the whole document.
    std::shared_ptr<const nlohmann::json> value_;
    std::string place_;
};

// clang-format off
template <> bool ScreenField::as() const;
template <> int ScreenField::as() const;
template <> uint8_t ScreenField::as() const;
template <> float ScreenField::as() const;
template <> std::string ScreenField::as() const;
template <> Vec2 ScreenField::as() const;
template <> Size ScreenField::as() const;
template <> Rect ScreenField::as() const;
template <> Color3B ScreenField::as() const;
template <> Color4B ScreenField::as() const;
// clang-format on

}  // namespace vantor2d
