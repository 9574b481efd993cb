#pragma once
// The display going away under the window: the window destroyed by another client, or the
// connection to the X server broken (the server ended, or the client killed). X reports either
// from inside any call and then ends the process itself; this hands it to the program first.
#include <SDL.h>

#include <functional>

namespace platform::sdl {

// Watches the X display of `window` for as long as it lives: when it is lost, calls `lost` (which
// may write files, not draw) and ends the process with the status it returns. Does nothing on a
// display that is not X's.
class DisplayLossWatch {
 public:
  DisplayLossWatch(SDL_Window* window, std::function<int()> lost);
  ~DisplayLossWatch();
  DisplayLossWatch(const DisplayLossWatch&) = delete;
  DisplayLossWatch& operator=(const DisplayLossWatch&) = delete;
};

}  // namespace platform::sdl
