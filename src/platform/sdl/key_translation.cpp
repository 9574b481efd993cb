#include "platform/sdl/key_translation.h"

#include "platform/input/key_codes.h"

namespace platform::sdl {
namespace {

// The scan code of an extended key, 0 for none.
using ScanCode = unsigned char;

// The keypad's second meanings, used while NumLock is off (keypad 5 has none).
ScanCode keypad_movement(SDL_Scancode scancode) {
  switch (scancode) {
    case SDL_SCANCODE_KP_7: return keys::kHome;
    case SDL_SCANCODE_KP_8: return keys::kUp;
    case SDL_SCANCODE_KP_9: return keys::kPgUp;
    case SDL_SCANCODE_KP_4: return keys::kLeft;
    case SDL_SCANCODE_KP_6: return keys::kRight;
    case SDL_SCANCODE_KP_1: return keys::kEnd;
    case SDL_SCANCODE_KP_2: return keys::kDown;
    case SDL_SCANCODE_KP_3: return keys::kPgDn;
    case SDL_SCANCODE_KP_0: return keys::kIns;
    case SDL_SCANCODE_KP_PERIOD: return keys::kDel;
    default: return 0;
  }
}

ScanCode extended_scan_code(SDL_Keycode keycode) {
  switch (keycode) {
    case SDLK_HOME: return keys::kHome;
    case SDLK_UP: return keys::kUp;
    case SDLK_PAGEUP: return keys::kPgUp;
    case SDLK_LEFT: return keys::kLeft;
    case SDLK_RIGHT: return keys::kRight;
    case SDLK_END: return keys::kEnd;
    case SDLK_DOWN: return keys::kDown;
    case SDLK_PAGEDOWN: return keys::kPgDn;
    case SDLK_INSERT: return keys::kIns;
    case SDLK_DELETE: return keys::kDel;
    case SDLK_F12: return keys::kF12;
    default: break;
  }
  if (keycode >= SDLK_F1 && keycode <= SDLK_F10)
    return keys::function_key(1 + static_cast<int>(keycode - SDLK_F1));
  return 0;
}

// Ctrl+Z (Shift too), Ctrl+Y and Ctrl+S as their control characters 26, 25 and 19, which the
// program takes for undo, redo and saving back; by the letter the layout puts on the key. Not with Alt, which
// some layouts need for their characters. Other Ctrl keys stay unknown to the program, as before.
char control_character(SDL_Keycode keycode, Uint16 modifiers) {
  if ((modifiers & KMOD_CTRL) == 0 || (modifiers & KMOD_ALT) != 0) return 0;
  if (keycode == SDLK_z) return '\x1a';
  if (keycode == SDLK_y) return '\x19';
  if (keycode == SDLK_s) return '\x13';
  return 0;
}

}  // namespace

KeyMeaning translate_key(SDL_Scancode scancode, SDL_Keycode keycode, Uint16 modifiers) {
  using Kind = KeyMeaning::Kind;
  const bool enter = keycode == SDLK_RETURN || keycode == SDLK_KP_ENTER;
  if (keycode == SDLK_F11 || (enter && (modifiers & KMOD_ALT) != 0)) return {Kind::ToggleFullScreen, {}};
  if (keycode == SDLK_PRINTSCREEN) return {Kind::Screenshot, {}};
  if (enter) return {Kind::Key, std::string(1, keys::kEnter)};
  if (keycode == SDLK_ESCAPE) return {Kind::Key, std::string(1, keys::kEscape)};
  if (keycode == SDLK_TAB) return {Kind::Key, std::string(1, keys::kTab)};
  if (keycode == SDLK_BACKSPACE) return {Kind::Key, std::string(1, keys::kBackspace)};
  if (const char control = control_character(keycode, modifiers); control != 0)
    return {Kind::Key, std::string(1, control)};
  if ((modifiers & KMOD_NUM) == 0) {
    if (const ScanCode movement = keypad_movement(scancode); movement > 0) {
      return {Kind::Key, keys::extended_key(movement)};
    }
  }
  if (const ScanCode scan = extended_scan_code(keycode); scan > 0)
    return {Kind::Key, keys::extended_key(scan)};
  return {Kind::Text, {}};
}

std::string program_characters(std::string_view utf8) {
  std::string characters;
  for (const char c : utf8) {
    if (c >= ' ' && c <= '~') characters += c;
  }
  return characters;
}

}  // namespace platform::sdl
