/*
 * Asks the loaded SDL library for its version while running and joins the three numbers with dots.
 */
#include "platform/sdl/sdl_version.h"

#include <SDL.h>

namespace platform::sdl {

std::string running_sdl_version() {
  SDL_version running{};
  SDL_GetVersion(&running);
  return std::to_string(running.major) + '.' + std::to_string(running.minor) + '.' +
         std::to_string(running.patch);
}

}  // namespace platform::sdl
