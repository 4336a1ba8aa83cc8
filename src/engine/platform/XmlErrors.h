#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// How a file's author finds what the XML parser refused.
namespace vantor2d {

// "line 3, column 7: " and the parser's description, for the offset into the text at which it stopped. Columns count
// characters, as an editor shows them.
std::string describeXmlError(std::string_view xml, std::ptrdiff_t offset, const char* description);

}  // namespace vantor2d
