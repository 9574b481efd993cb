#include <png.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "platform/headless/headless_host.h"
#include "platform/screen.h"

namespace platform::headless {
namespace {

// The screen has no transparency: the file keeps only the colour channels.
std::vector<std::uint8_t> screen_rgb(const Screen& screen) {
  constexpr std::size_t kPixels = static_cast<std::size_t>(kScreenWidth) * kScreenHeight;
  std::vector<std::uint8_t> rgba(kPixels * 4);
  screen.to_rgba(rgba.data());
  std::vector<std::uint8_t> rgb;
  rgb.reserve(kPixels * 3);
  for (std::size_t i = 0; i < rgba.size(); i += 4) rgb.insert(rgb.end(), &rgba[i], &rgba[i + 3]);
  return rgb;
}

}  // namespace

void write_screen_png(const Screen& screen, const std::string& path) {
  const std::vector<std::uint8_t> rgb = screen_rgb(screen);
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = kScreenWidth;
  image.height = kScreenHeight;
  image.format = PNG_FORMAT_RGB;
  if (!png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr)) {
    const std::string reason = image.message;
    png_image_free(&image);
    throw std::runtime_error(path + ": " + reason);
  }
}

}  // namespace platform::headless
