#include "platform/sdl/desktop_identity.h"

#include <SDL.h>

#include <cstdlib>

namespace platform::sdl {

void tell_desktop_who_we_are() {
  // SDL 2.26 takes the window's class from these variables only; one the user set stays.
  setenv("SDL_VIDEO_X11_WMCLASS", DOODLUX_APP_ID, 0);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", DOODLUX_APP_ID, 0);
  SDL_SetHint(SDL_HINT_APP_NAME, "DOODLUX");
}

}  // namespace platform::sdl
