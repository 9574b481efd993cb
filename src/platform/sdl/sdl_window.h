#pragma once
// The window showing the screen: the picture at its 4:3 shape, letterboxed, with crisp pixels
// (each screen pixel repeated a whole number of times, then smoothly scaled to the final size),
// drawn at the display's real pixel density.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/screen.h"
#include "platform/sdl/picture_geometry.h"

namespace platform::sdl {

class SdlWindow {
 public:
  // Opens the window titled DOODLUX. Throws std::runtime_error when no window can be made.
  explicit SdlWindow(bool full_screen);

  void present(const Screen& screen);
  void toggle_full_screen();
  // The picture's place in window coordinates (the units of mouse events).
  Rect picture_in_window() const;
  // The length of one frame of the display the window is on.
  double frame_s() const;

 private:
  struct Deleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
  };
  Size output_size() const;
  void fit_prescaled(Size factors);

  std::unique_ptr<SDL_Window, Deleter> window_;
  std::unique_ptr<SDL_Renderer, Deleter> renderer_;
  std::unique_ptr<SDL_Texture, Deleter> frame_;      // the screen, one texel a pixel
  std::unique_ptr<SDL_Texture, Deleter> prescaled_;  // the screen, each pixel repeated
  Size prescaled_factors_;
  std::vector<std::uint8_t> rgba_;
};

}  // namespace platform::sdl
