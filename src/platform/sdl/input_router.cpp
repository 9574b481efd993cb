/*
 * Sends each window event to the keyboard or mouse model, and returns as an outcome what the
 * window has to do itself. A key press and its text arrive as two events: key_down leaves a note
 * in text_owner_ and text_key_, and the next call of handle takes it. Events must therefore come
 * in SDL's order, one call for each.
 */
#include "platform/sdl/input_router.h"

#include <string>
#include <utility>

#include "platform/sdl/key_translation.h"

namespace platform::sdl {
namespace {

// Buttons other than these three give 0, which handle drops.
int button_bit(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return kLeftButton;
    case SDL_BUTTON_RIGHT: return kRightButton;
    case SDL_BUTTON_MIDDLE: return kMiddleButton;
    default: return 0;
  }
}

}  // namespace

InputRouter::Outcome InputRouter::handle(const SDL_Event& event, Machine& machine, const Rect& picture,
                                         double now_s) {
  // A text event belongs only to the key event just before it.
  const TextOwner owner = std::exchange(text_owner_, TextOwner::None);
  switch (event.type) {
    case SDL_KEYDOWN: return key_down(event.key, machine.keyboard, now_s);
    // Named by scan code, as in both key_down calls, so a release matches its press even if Shift
    // or NumLock changed in between.
    case SDL_KEYUP: machine.keyboard.key_up(event.key.keysym.scancode, now_s); break;
    case SDL_TEXTINPUT: text(event.text.text, owner, machine.keyboard, now_s); break;
    case SDL_MOUSEMOTION: motion(event.motion, machine.mouse, picture); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (const int bit = button_bit(event.button.button); bit != 0) {
        machine.mouse.set_buttons(bit, event.type == SDL_MOUSEBUTTONDOWN);
      }
      break;
    default: break;
  }
  return Outcome::Handled;
}

InputRouter::Outcome InputRouter::key_down(const SDL_KeyboardEvent& key, Keyboard& keyboard, double now_s) {
  if (key.repeat != 0) {
    // Without this, the text of a desktop repeat would reach text() with no owner and be typed by
    // its loop.
    text_owner_ = TextOwner::Swallow;  // the keyboard model makes its own repeats
    return Outcome::Handled;
  }
  const KeyMeaning meaning = translate_key(key.keysym.scancode, key.keysym.sym, key.keysym.mod);
  switch (meaning.kind) {
    case KeyMeaning::Kind::ToggleFullScreen:
      text_owner_ = TextOwner::Swallow;
      return Outcome::ToggleFullScreen;
    case KeyMeaning::Kind::Screenshot: text_owner_ = TextOwner::Swallow; return Outcome::Screenshot;
    case KeyMeaning::Kind::Key:
      keyboard.key_down(key.keysym.scancode, meaning.key, now_s);
      text_owner_ = TextOwner::Swallow;
      break;
    case KeyMeaning::Kind::Text:
      // The press is held back until its text arrives; a key that makes no text, such as Shift, is
      // never reported as down.
      text_owner_ = TextOwner::Key;
      text_key_ = key.keysym.scancode;
      break;
  }
  return Outcome::Handled;
}

void InputRouter::text(const char* utf8, TextOwner owner, Keyboard& keyboard, double now_s) {
  if (owner == TextOwner::Swallow) return;
  const std::string characters = program_characters(utf8);
  // Exactly one character can stand for a held key. Text that program_characters empties, such as
  // an accented letter, falls through to the loop and types nothing.
  if (owner == TextOwner::Key && characters.size() == 1) {
    keyboard.key_down(text_key_, characters, now_s);
    return;
  }
  // Text without a key of its own (an input method, a composed character): typed at once.
  for (const char c : characters) keyboard.push(std::string(1, c));
}

void InputRouter::motion(const SDL_MouseMotionEvent& motion, Mouse& mouse, const Rect& picture) {
  const bool over_picture = picture.contains(motion.x, motion.y);
  // The cursor is switched only when the pointer crosses the picture's edge, not on each motion.
  if (over_picture != pointer_hidden_) {
    SDL_ShowCursor(over_picture ? SDL_DISABLE : SDL_ENABLE);
    pointer_hidden_ = over_picture;
  }
  if (picture.width <= 0 || picture.height <= 0) return;
  // Window distances become screen distances: in a picture three times kScreenWidth wide, a motion
  // of 1 gives a third of a screen pixel. The cast keeps that fraction, which integer division
  // would lose.
  const double dx = motion.xrel * static_cast<double>(kScreenWidth) / picture.width;
  const double dy = motion.yrel * static_cast<double>(kScreenHeight) / picture.height;
  if (const auto moved = pointer_.move(dx, dy, mouse.read())) mouse.move_to(moved->x, moved->y);
}

}  // namespace platform::sdl
