#pragma once

#include <string>

#include "engine/text/Label.h"

namespace vantor2d {

// Fills a texture with white text, laid out as a label of that style would be. False, with the texture unchanged, when
// the text covers nothing or more than a texture can hold.
bool renderText(Texture2D& texture, const std::string& text, const LabelStyle& style);

}  // namespace vantor2d
