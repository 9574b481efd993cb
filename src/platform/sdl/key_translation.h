#pragma once
// What a key pressed in the window means to the program.
//
// Printable characters are taken from the desktop's text input, so the user's keyboard layout
// (shift, AltGr, dead keys) decides them; the keys the program knows by name become its key texts
// here: Enter, Esc, Tab, Backspace, Ctrl+Z and Ctrl+Y, and the extended keys as a zero character
// and the PC scan code.
#include <SDL.h>

#include <string>
#include <string_view>

namespace platform::sdl {

struct KeyMeaning {
  enum class Kind {
    Key,               // `key` is the program's key text
    Text,              // the character, if any, arrives as text input right after the key
    ToggleFullScreen,  // for the window, not the program
    Screenshot,        // for the window, not the program
  };
  Kind kind = Kind::Text;
  std::string key;
};

KeyMeaning translate_key(SDL_Scancode scancode, SDL_Keycode keycode, Uint16 modifiers);

// The characters of a text input that the program can take: printable ASCII. Others (accented
// letters, symbols beyond ASCII) have no code in the program's character set and are dropped.
std::string program_characters(std::string_view utf8);

}  // namespace platform::sdl
