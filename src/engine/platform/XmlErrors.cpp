/*
 * Turns a parser's byte offset into a line and a column by counting over the text before it.
 */
#include "engine/platform/XmlErrors.h"

#include <algorithm>

namespace vantor2d {

std::string describeXmlError(std::string_view xml, std::ptrdiff_t offset, const char* description) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    const std::string_view before =
        xml.substr(0, static_cast<size_t>(std::clamp<std::ptrdiff_t>(offset, 0, std::ssize(xml))));
    size_t lineStart = before.rfind('\n') + 1;  // npos + 1 is the start
    if (lineStart == 0 && before.starts_with(kByteOrderMark)) lineStart = kByteOrderMark.size();
    // UTF-8 continuation bytes are 10xxxxxx; skipping them counts "é" once.
    const auto isLeadByte = [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; };
    return "line " + std::to_string(std::ranges::count(before, '\n') + 1) + ", column " +
           std::to_string(std::ranges::count_if(before.substr(lineStart), isLeadByte) + 1) + ": " + description;
}

}  // namespace vantor2d
