/*
 * Adjusts SDL and ALSA through their own settings: SDL gets a list of video drivers without
 * Wayland when the environment offers no way to it, and ALSA gets an error handler that does
 * nothing.
 */
#include "platform/sdl/quiet_libraries.h"

#include <SDL.h>
#include <alsa/asoundlib.h>

#include <cstdlib>
#include <string>
#include <string_view>

namespace platform::sdl {
namespace {

// Only the environment is examined, no connection is tried; an empty variable counts as unset.
bool wayland_reachable() {
  const char* runtime_folder = std::getenv("XDG_RUNTIME_DIR");
  const char* socket = std::getenv("WAYLAND_SOCKET");
  return (runtime_folder != nullptr && *runtime_folder != '\0') || (socket != nullptr && *socket != '\0');
}

// Every video driver SDL has but Wayland's, in SDL's own order of preference.
std::string video_drivers_but_wayland() {
  std::string drivers;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const std::string_view driver = SDL_GetVideoDriver(i);
    if (driver == "wayland") continue;
    // SDL takes a comma-separated list, such as "x11,kmsdrm", and tries its drivers in turn.
    if (!drivers.empty()) drivers += ',';
    drivers += driver;
  }
  return drivers;
}

void ignore_alsa_error(const char* /*file*/, int /*line*/, const char* /*function*/, int /*error*/,
                       const char* /*format*/, ...) {}

}  // namespace

void quiet_libraries() {
  // SDL copies the hint's text, so the temporary string need not outlive the call.
  if (!wayland_reachable()) SDL_SetHint(SDL_HINT_VIDEODRIVER, video_drivers_but_wayland().c_str());
  snd_lib_error_set_handler(&ignore_alsa_error);
}

}  // namespace platform::sdl
