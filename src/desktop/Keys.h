#pragma once

#include <SDL_keycode.h>

#include <optional>

namespace kestar {

// The engine's code of an SDL key, if it has one.
std::optional<int> translateKey(SDL_Keycode key);

}  // namespace kestar
