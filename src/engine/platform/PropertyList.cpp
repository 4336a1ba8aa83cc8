/*
 * Reads an XML property list into a tree of Values by recursive descent. parsePropertyList lets
 * pugixml build the document, then readElement turns each element into a Value and goes through
 * readDictionary or readArray for the containers, which call it back one level deeper. Faults
 * travel up as exceptions, and loadPropertyList turns them into a log line and a null value.
 */
#include "engine/platform/PropertyList.h"

#include <pugixml.hpp>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/XmlErrors.h"

namespace vantor2d {
namespace {

// Bounds the recursion and so the stack: the root is at depth 0, a value at depth 64 is still
// read, and one at 65 throws.
constexpr int kMaxDepth = 64;
constexpr size_t kMaxSize = size_t{64} << 20;

Value readElement(pugi::xml_node element, int depth);

ValueMap readDictionary(pugi::xml_node dictionary, int depth) {
    ValueMap entries;
    // Keys and values alternate as siblings, so each step skips two nodes. A last key without a
    // value hands readElement a null node, whose empty name makes it throw.
    for (pugi::xml_node key = dictionary.first_child(); key; key = key.next_sibling().next_sibling()) {
        if (std::string_view(key.name()) != "key") throw std::runtime_error("a value has no key");
        // A repeated key keeps its last value.
        entries[key.child_value()] = readElement(key.next_sibling(), depth + 1);
    }
    return entries;
}

ValueVector readArray(pugi::xml_node array, int depth) {
    ValueVector items;
    for (const pugi::xml_node item : array.children()) items.push_back(readElement(item, depth + 1));
    return items;
}

Value readElement(pugi::xml_node element, int depth) {
    if (depth > kMaxDepth) throw std::runtime_error("it is nested too deeply");
    const std::string_view kind = element.name();
    if (kind == "dict") return readDictionary(element, depth);
    if (kind == "array") return readArray(element, depth);
    if (kind == "true" || kind == "false") return kind == "true";
    // An element without text gives an empty string here.
    Value text = element.child_value();
    if (kind == "integer") return text.asInt();
    if (kind == "real") return text.asDouble();
    if (kind == "string" || kind == "data" || kind == "date") return text;
    throw std::runtime_error("a value is missing or of an unknown kind");
}

}  // namespace

Value parsePropertyList(std::string_view xml) {
    if (xml.size() > kMaxSize) throw std::runtime_error("it is too large");
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
    if (!parsed) throw std::runtime_error(describeXmlError(xml, parsed.offset, parsed.description()));
    // A missing <plist> gives a null node, whose child is null too, so one check covers both.
    const pugi::xml_node root = document.child("plist").child("dict");
    if (!root) throw std::runtime_error("it holds no dictionary");
    return readElement(root, 0);
}

Value loadPropertyList(const std::string& name) {
    try {
        const auto xml = FileUtils::getInstance().readFile(name);
        if (!xml) throw std::runtime_error("the file cannot be read");
        return parsePropertyList(*xml);
    } catch (const std::exception& error) {
        log("Cannot load the property list %s: %s", name.c_str(), error.what());
        return {};
    }
}

}  // namespace vantor2d
