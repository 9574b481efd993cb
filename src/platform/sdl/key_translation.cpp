#include "platform/sdl/key_translation.h"

namespace platform::sdl {
namespace {

std::string extended(int scan_code) { return std::string{'\0', static_cast<char>(scan_code)}; }

// The PC scan codes of the extended keys.
constexpr int kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75, kRight = 77, kEnd = 79, kDown = 80, kPgDn = 81,
              kIns = 82, kDel = 83, kF1 = 59, kF12 = 134;

// The keypad's second meanings, used while NumLock is off (keypad 5 has none).
int keypad_movement(SDL_Scancode scancode) {
  switch (scancode) {
    case SDL_SCANCODE_KP_7: return kHome;
    case SDL_SCANCODE_KP_8: return kUp;
    case SDL_SCANCODE_KP_9: return kPgUp;
    case SDL_SCANCODE_KP_4: return kLeft;
    case SDL_SCANCODE_KP_6: return kRight;
    case SDL_SCANCODE_KP_1: return kEnd;
    case SDL_SCANCODE_KP_2: return kDown;
    case SDL_SCANCODE_KP_3: return kPgDn;
    case SDL_SCANCODE_KP_0: return kIns;
    case SDL_SCANCODE_KP_PERIOD: return kDel;
    default: return 0;
  }
}

int extended_scan_code(SDL_Keycode keycode) {
  switch (keycode) {
    case SDLK_HOME: return kHome;
    case SDLK_UP: return kUp;
    case SDLK_PAGEUP: return kPgUp;
    case SDLK_LEFT: return kLeft;
    case SDLK_RIGHT: return kRight;
    case SDLK_END: return kEnd;
    case SDLK_DOWN: return kDown;
    case SDLK_PAGEDOWN: return kPgDn;
    case SDLK_INSERT: return kIns;
    case SDLK_DELETE: return kDel;
    case SDLK_F12: return kF12;
    default: break;
  }
  if (keycode >= SDLK_F1 && keycode <= SDLK_F10) return kF1 + (keycode - SDLK_F1);
  return 0;
}

}  // namespace

KeyMeaning translate_key(SDL_Scancode scancode, SDL_Keycode keycode, Uint16 modifiers) {
  using Kind = KeyMeaning::Kind;
  const bool enter = keycode == SDLK_RETURN || keycode == SDLK_KP_ENTER;
  if (keycode == SDLK_F11 || (enter && (modifiers & KMOD_ALT) != 0)) return {Kind::ToggleFullScreen, {}};
  if (enter) return {Kind::Key, "\r"};
  if (keycode == SDLK_ESCAPE) return {Kind::Key, "\x1b"};
  if (keycode == SDLK_TAB) return {Kind::Key, "\t"};
  if (keycode == SDLK_BACKSPACE) return {Kind::Key, "\b"};
  if ((modifiers & KMOD_NUM) == 0) {
    if (const int movement = keypad_movement(scancode); movement > 0) {
      return {Kind::Key, extended(movement)};
    }
  }
  if (const int scan = extended_scan_code(keycode); scan > 0) return {Kind::Key, extended(scan)};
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
