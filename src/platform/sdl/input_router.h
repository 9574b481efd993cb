#pragma once
// Turns the window's keyboard and mouse events into the machine's input.
//
// Keys go to the keyboard model as they go down and up, so that held keys repeat at the rate the
// program set; the desktop's own repeats are ignored. A printable key's character arrives as a
// text event right after its key event, and is given to the keyboard as that key's text.
#include <SDL.h>

#include "platform/host/pointer_tracker.h"
#include "platform/machine.h"
#include "platform/picture/picture_geometry.h"

namespace platform::sdl {

using picture::Rect;

class InputRouter {
 public:
  enum class Outcome { Handled, ToggleFullScreen, Screenshot };

  // picture: where the screen is in window coordinates; now_s: host time.
  Outcome handle(const SDL_Event& event, Machine& machine, const Rect& picture, double now_s);

 private:
  // What the text event that may follow a key event belongs to.
  enum class TextOwner { None, Swallow, Key };

  Outcome key_down(const SDL_KeyboardEvent& key, Keyboard& keyboard, double now_s);
  void text(const char* utf8, TextOwner owner, Keyboard& keyboard, double now_s);
  void motion(const SDL_MouseMotionEvent& motion, Mouse& mouse, const Rect& picture);

  TextOwner text_owner_ = TextOwner::None;
  SDL_Scancode text_key_ = SDL_SCANCODE_UNKNOWN;

  PointerTracker pointer_;
  bool pointer_hidden_ = false;
};

}  // namespace platform::sdl
