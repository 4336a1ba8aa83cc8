#pragma once

#include <string>
#include <string_view>

#include "engine/base/Value.h"

// XML property lists whose root is a dictionary. <data> and <date> read as the text they hold.
namespace vantor2d {

// Throws std::runtime_error, which says what is wrong.
Value parsePropertyList(std::string_view xml);

// Finds the file through the search paths. A failure gives a null value and one log line that names the file.
Value loadPropertyList(const std::string& name);

}  // namespace vantor2d
