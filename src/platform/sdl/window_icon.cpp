/*
 * Reads a PNG whole, decodes it and lends the pixels to SDL while the icon is set; an empty path,
 * or a file that cannot be opened or decoded, leaves the window as it was.
 */
#include "platform/sdl/window_icon.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "platform/image_files/png_file.h"

namespace platform::sdl {

void show_window_icon(SDL_Window* window, const std::filesystem::path& png) {
  if (png.empty()) return;
  std::ifstream in(png, std::ios::binary);
  if (!in) return;
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  image_files::RgbaImage icon;
  try {
    icon = image_files::decode_png(bytes);
  } catch (const std::runtime_error&) {
    return;
  }
  // RGBA32 means bytes in the order R, G, B, A on any machine. The surface borrows icon.rgba, so
  // icon must outlive it.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      icon.rgba.data(), icon.size.width, icon.size.height, 32, icon.size.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) return;
  SDL_SetWindowIcon(window, surface);  // copies the pixels
  SDL_FreeSurface(surface);
}

}  // namespace platform::sdl
