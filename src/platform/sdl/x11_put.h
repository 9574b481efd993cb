#pragma once
// Puts parts of SDL's window surface on an X11 window without waiting for the X server.
//
// SDL's own update ends in a round trip to the server (it must, for its shared-memory image), so
// every frame of a blinking cursor slept twice: once for the blink, once for the reply. A plain
// image request copies the pixels as it is sent, so nothing need wait; the few hundred pixels a
// blink changes cost less to send than the round trip. Whole-window paints stay with SDL, whose
// shared memory suits them better.
#include <SDL.h>

#include <memory>
#include <vector>

namespace platform::sdl {

class X11Put {
 public:
  // Works on the window while it is on an X11 display; elsewhere put() always declines.
  explicit X11Put(SDL_Window* window);
  ~X11Put();
  X11Put(const X11Put&) = delete;
  X11Put& operator=(const X11Put&) = delete;

  // Sends these areas of the window's surface to the window; false when it cannot (not on X11, or
  // a surface the window's visual does not match): update through SDL then.
  bool put(SDL_Surface* surface, const std::vector<SDL_Rect>& areas);

 private:
  struct X;
  std::unique_ptr<X> x_;  // null off X11
};

}  // namespace platform::sdl
