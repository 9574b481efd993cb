#include "platform/sdl/installed_data.h"

#include <SDL.h>

#include <memory>

namespace platform::sdl {
namespace {

// The build gives each file's path relative to the program's folder.
std::filesystem::path beside_program(const char* relative_path) {
  const std::unique_ptr<char, decltype(&SDL_free)> program_folder(SDL_GetBasePath(), &SDL_free);
  if (!program_folder) return {};
  return (std::filesystem::path(program_folder.get()) / relative_path).lexically_normal();
}

}  // namespace

std::filesystem::path installed_title_drawing() { return beside_program(DOODLUX_TITLE_DRAWING_FROM_PROGRAM); }

std::filesystem::path installed_window_icon() { return beside_program(DOODLUX_WINDOW_ICON_FROM_PROGRAM); }

}  // namespace platform::sdl
