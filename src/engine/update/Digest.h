#pragma once

#include <string>
#include <string_view>

// SHA-256, in lower-case hexadecimal.
namespace vantor2d {

std::string digestOfText(std::string_view text);

// Empty when the file cannot be read.
std::string digestOfFile(const std::string& path);

}  // namespace vantor2d
