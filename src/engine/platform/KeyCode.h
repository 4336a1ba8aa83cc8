#pragma once

namespace vantor2d {

// A key that types a character has the ASCII code of that character, unshifted: 'a' is 97 and '0' is 48.
enum class KeyCode : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Enter = 13,
    // Also a phone's back key.
    Escape = 27,
    Space = 32,
    Delete = 127,

    Left = 256,
    Right,
    Up,
    Down,
    Home,
    End,
    PageUp,
    PageDown,
    Insert,
    Shift,
    Control,
    Alt,
    Menu,

    // F2 to F12 follow.
    F1 = 301,
};

}  // namespace vantor2d
