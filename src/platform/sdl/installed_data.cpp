#include "platform/sdl/installed_data.h"

#include <SDL.h>

#include <memory>

namespace platform::sdl {

std::filesystem::path installed_title_drawing() {
  // The build gives the title drawing's path relative to the program's folder.
  const std::unique_ptr<char, decltype(&SDL_free)> program_folder(SDL_GetBasePath(), &SDL_free);
  if (!program_folder) return {};
  return (std::filesystem::path(program_folder.get()) / DOODLUX_TITLE_DRAWING_FROM_PROGRAM)
      .lexically_normal();
}

}  // namespace platform::sdl
