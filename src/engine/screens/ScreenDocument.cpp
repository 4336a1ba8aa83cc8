/*
 * Parses JSON or CBOR bytes into one shared, constant document and hands out fields that point
 * into it. Parsing is bounded in size and depth before any field exists. Each field carries its
 * path from the top, extended at every step down, so that a failed conversion can say where the
 * wrong value stands. The conversions for vectors, sizes, rectangles and colours all go through
 * getNumbers, which checks the length before anything is indexed.
 */
#include "engine/screens/ScreenDocument.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace vantor2d {
namespace {

using nlohmann::json;

// 16 MiB, or 16777216 bytes.
constexpr size_t kMaxBytes = size_t{16} << 20;
constexpr int kMaxDepth = 128;
constexpr int kMaxOpenStrings = 1024;

// Builds the document, and bounds its depth.
class Builder : public nlohmann::detail::json_sax_dom_parser<json> {
public:
    using json_sax_dom_parser::json_sax_dom_parser;

    // The depth is checked before the base class stores anything. Objects and arrays share one
    // count, so 128 open at once are accepted and the next one throws.
    bool start_object(size_t size) { return descend() && json_sax_dom_parser::start_object(size); }
    bool start_array(size_t size) { return descend() && json_sax_dom_parser::start_array(size); }
    bool end_object() { return --depth_, json_sax_dom_parser::end_object(); }
    bool end_array() { return --depth_, json_sax_dom_parser::end_array(); }
    // A key ends the run of strings counted before it, so the limit applies to the stretch between
    // two keys and not to the whole document.
    bool key(std::string& text) { return openStrings = 0, json_sax_dom_parser::key(text); }

    // The bytes since the last key that may each open a CBOR string in pieces.
    int openStrings = 0;

private:
    bool descend() {
        if (++depth_ > kMaxDepth) throw std::runtime_error("the document is nested too deeply");
        return true;
    }

    int depth_ = 0;
};

// The CBOR parser recurses into strings that come in pieces without telling the builder, so its input counts them.
struct CountingInput {
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    // The parser works on copies of this iterator, which is why the count is kept in the builder
    // that they all point to.
    const char& operator*() const { return *next; }
    bool operator==(const CountingInput& other) const { return next == other.next; }
    CountingInput& operator++() {
        const char byte = *next++;
        // In CBOR, 0x5f and 0x7f start a byte string and a text string of indefinite length. The
        // bytes are counted wherever they occur, also as data, such as the character "_" (0x5f),
        // so the count can exceed the real nesting but not fall below it.
        if ((byte == 0x5f || byte == 0x7f) && ++builder->openStrings > kMaxOpenStrings) {
            throw std::runtime_error("a text is nested too deeply");
        }
        return *this;
    }

    const char* next;
    Builder* builder;
};

}  // namespace

ScreenField::ScreenField(std::shared_ptr<const json> value, std::string place)
    : value_(std::move(value)), place_(std::move(place)) {}

ScreenField ScreenField::parse(std::string_view bytes, ScreenEncoding encoding) {
    if (bytes.size() > kMaxBytes) throw std::runtime_error("the document is too large");
    // The top three bits 101 mark a CBOR map, so first bytes from 0xa0 to 0xbf match. A JSON
    // object starts with "{", 0x7b, whose top bits are 011.
    const bool startsCborMap = !bytes.empty() && (bytes.front() & 0xe0) == 0xa0;
    auto document = std::make_shared<json>();
    Builder builder(*document);
    try {
        if (encoding == ScreenEncoding::Cbor || (encoding == ScreenEncoding::Either && startsCborMap)) {
            json::sax_parse(CountingInput{bytes.data(), &builder}, CountingInput{bytes.data() + bytes.size(), &builder},
                            &builder, json::input_format_t::cbor);
        } else {
            // The result needs no check, because the builder is made with its default of throwing
            // on a parse error.
            json::sax_parse(bytes, &builder);
        }
    } catch (const json::exception& error) {
        // The library's exceptions do not derive from std::runtime_error, the one type that
        // callers are promised. The limits above already throw it and pass by this handler.
        throw std::runtime_error(error.what());
    }
    return {std::move(document), ""};
}

void ScreenField::reject(const std::string& complaint) const {
    throw std::runtime_error((place_.empty() ? "the document" : place_) + " " + complaint);
}

ScreenField ScreenField::below(const json& value, const std::string& step) const {
    // The pointer aims at the inner value but shares ownership of the whole document, so a field
    // stays valid after the one it came from is gone. The path grows by one step, as from "/root"
    // to "/root/size".
    return {{value_, &value}, place_ + "/" + step};
}

std::optional<ScreenField> ScreenField::find(const std::string& key) const {
    if (!value_->is_object()) reject("is not an object");
    const auto found = value_->find(key);
    return found == value_->end() ? std::nullopt : std::optional(below(*found, key));
}

ScreenField ScreenField::operator[](const std::string& key) const {
    std::optional<ScreenField> field = find(key);
    // The complaint is made at the parent's place, since the missing value has none, as in "/root
    // has no type".
    if (!field) reject("has no " + key);
    return *std::move(field);
}

std::vector<std::string> ScreenField::getKeys() const {
    if (!value_->is_object()) reject("is not an object");
    std::vector<std::string> keys;
    for (const auto& entry : value_->items()) keys.push_back(entry.key());
    return keys;
}

void ScreenField::allowOnly(std::initializer_list<std::string_view> keys) const {
    for (const std::string& key : getKeys()) {
        // Looked up again to complain at the unknown key's own place and not at the object's.
        if (std::ranges::find(keys, key) == keys.end()) (*this)[key].reject("is unknown");
    }
}

std::vector<ScreenField> ScreenField::getItems() const {
    if (!value_->is_array()) reject("is not an array");
    std::vector<ScreenField> items;
    // The size before the push is the item's index, so the first item's path ends in "/0".
    for (const json& item : *value_) items.push_back(below(item, std::to_string(items.size())));
    return items;
}

template <>
bool ScreenField::as() const {
    if (!value_->is_boolean()) reject("is not true or false");
    return value_->get<bool>();
}

template <>
float ScreenField::as() const {
    // Written as a negated comparison so that NaN, which CBOR can carry, fails it as well. The
    // bound also keeps the value within the range of float.
    if (!value_->is_number() || !(std::abs(value_->get<double>()) < 1e30)) reject("is not a number");
    return value_->get<float>();
}

template <>
int ScreenField::as() const {
    if (!value_->is_number_integer()) reject("is not an integer");
    // Read as a double, which holds every int exactly, so that an integer too large for int
    // arrives at saturate with its size and not already wrapped.
    return saturate<int>(value_->get<double>());
}

template <>
uint8_t ScreenField::as() const {
    return saturate<uint8_t>(as<float>());
}

template <>
std::string ScreenField::as() const {
    if (!value_->is_string()) reject("is not a text");
    return value_->get<std::string>();
}

std::vector<float> ScreenField::getNumbers(size_t least, size_t most) const {
    if (!value_->is_array() || value_->size() < least || value_->size() > most) {
        reject("is not an array of " + std::to_string(least) + " numbers");
    }
    std::vector<float> numbers;
    for (const ScreenField& item : getItems()) numbers.push_back(item.as<float>());
    return numbers;
}

template <>
Vec2 ScreenField::as() const {
    const std::vector<float> numbers = getNumbers(2, 2);
    return {numbers[0], numbers[1]};
}

template <>
Size ScreenField::as() const {
    const auto [width, height] = as<Vec2>();
    return {width, height};
}

template <>
Rect ScreenField::as() const {
    const std::vector<float> numbers = getNumbers(4, 4);
    return {{numbers[0], numbers[1]}, {numbers[2], numbers[3]}};
}

template <>
Color4B ScreenField::as() const {
    std::vector<float> numbers = getNumbers(3, 4);
    // Fills in the alpha when only three numbers came: [255, 128, 0] becomes 255, 128, 0, 255.
    // Four numbers are left as they are.
    numbers.resize(4, 255);
    const auto channel = [&](size_t index) { return saturate<uint8_t>(numbers[index]); };
    return {channel(0), channel(1), channel(2), channel(3)};
}

template <>
Color3B ScreenField::as() const {
    const Color4B color = as<Color4B>();
    return {color.r, color.g, color.b};
}

// The count must not exceed 3, the size of the result. With a count of 2, [2, 3] gives 2, 3, 0,
// while a single 2 gives 2, 2, 2 and true gives 1, 1, 1.
std::array<float, 3> ScreenField::asNumbers(size_t count) const {
    std::array<float, 3> numbers{};
    if (value_->is_array()) {
        std::ranges::copy(getNumbers(count, count), numbers.begin());
    } else {
        numbers.fill(value_->is_boolean() ? static_cast<float>(as<bool>()) : as<float>());
    }
    return numbers;
}

// Callers cast the index to an enum, so the order of the choices must match the order of its
// values.
int ScreenField::choose(std::initializer_list<std::string_view> choices) const {
    const auto* found = std::ranges::find(choices, as<std::string>());
    if (found == choices.end()) reject("is unknown");
    return static_cast<int>(found - choices.begin());
}

}  // namespace vantor2d
