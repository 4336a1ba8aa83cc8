/*
 * Turns SDL key codes into the engine's: character keys pass through, F1 to F12 are shifted by
 * their distance from F1, and the rest are looked up in a table.
 */
#include "desktop/Keys.h"

#include <utility>

#include "engine/platform/KeyCode.h"

namespace kestar {
namespace {

using vantor2d::KeyCode;

// Left and right modifiers share one engine code, so the side is lost.
constexpr std::pair<SDL_Keycode, KeyCode> kNamedKeys[] = {
    {SDLK_LEFT, KeyCode::Left},        {SDLK_RIGHT, KeyCode::Right},       {SDLK_UP, KeyCode::Up},
    {SDLK_DOWN, KeyCode::Down},        {SDLK_HOME, KeyCode::Home},         {SDLK_END, KeyCode::End},
    {SDLK_PAGEUP, KeyCode::PageUp},    {SDLK_PAGEDOWN, KeyCode::PageDown}, {SDLK_INSERT, KeyCode::Insert},
    {SDLK_LSHIFT, KeyCode::Shift},     {SDLK_RSHIFT, KeyCode::Shift},      {SDLK_LCTRL, KeyCode::Control},
    {SDLK_RCTRL, KeyCode::Control},    {SDLK_LALT, KeyCode::Alt},          {SDLK_RALT, KeyCode::Alt},
    {SDLK_APPLICATION, KeyCode::Menu}, {SDLK_MENU, KeyCode::Menu},         {SDLK_KP_ENTER, KeyCode::Enter},
    {SDLK_AC_BACK, KeyCode::Escape},
};

}  // namespace

std::optional<int> translateKey(SDL_Keycode key) {
    // Both give a character's key its ASCII code.
    if (key > SDLK_UNKNOWN && key <= SDLK_DELETE) return key;
    // Both number these keys in a row: F5 is four past SDLK_F1 and so becomes F1's engine code
    // plus 4.
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<int>(KeyCode::F1) + (key - SDLK_F1);
    for (const auto& [symbol, code] : kNamedKeys) {
        if (symbol == key) return static_cast<int>(code);
    }
    return std::nullopt;
}

}  // namespace kestar
