#pragma once
// The window showing the screen: the picture at its 4:3 shape, letterboxed, with crisp pixels.
//
// Each frame puts on the window only the parts of the screen that changed, scaled on the spot:
// showing a blinking cursor costs a few hundred pixels, not a whole window, whether or not the
// machine has a graphics card to do the scaling. On X11 those parts go without a round trip to
// the server (x11_put.h).
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/picture/picture_geometry.h"
#include "platform/picture/picture_scaler.h"
#include "platform/picture/screen_copy.h"
#include "platform/screen/screen.h"
#include "platform/sdl/x11_put.h"

namespace platform::sdl {

using picture::PictureScaler;
using picture::Rect;
using picture::ScreenCopy;
using picture::Size;

class SdlWindow {
 public:
  // Opens the window titled DOODLUX. Throws std::runtime_error when no window can be made.
  explicit SdlWindow(bool full_screen);

  // Shows what changed on the screen since the last call; everything when `whole` (the window
  // was resized or lost its contents).
  void present(const Screen& screen, bool whole);
  void toggle_full_screen();
  // The title names the drawing's file (DOODLUX alone when empty).
  void name_document(const std::string& name);
  // Shows a notice in the window's title for `seconds`; then the title is the usual one again.
  // Call update_title as time passes.
  void show_in_title(const std::string& notice, double now_s, double seconds);
  void update_title(double now_s);
  // The picture's place in window coordinates (the units of mouse events); empty before the
  // first frame.
  Rect picture_in_window() const;
  // The length of one frame of the display the window is on.
  double frame_s() const;
  // For what SDL shows over the window (a message box).
  SDL_Window* handle() const { return window_.get(); }

 private:
  struct Deleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
  };
  // Fits the picture to a window surface of this size; false when nothing can be shown.
  bool fit(Size surface);
  void fill_bars(SDL_Surface* surface) const;

  std::unique_ptr<SDL_Window, Deleter> window_;
  std::unique_ptr<X11Put> x11_;  // parts of frames, where the display is X11
  ScreenCopy shown_;
  Size surface_size_;
  Rect picture_;  // in the window surface's pixels
  std::optional<PictureScaler> scaler_;
  std::vector<std::uint32_t> picture_pixels_;
  std::unique_ptr<SDL_Surface, Deleter> picture_surface_;  // over picture_pixels_
  std::string title_ = "DOODLUX";
  std::optional<double> title_back_s_;  // when the title's notice ends
};

}  // namespace platform::sdl
