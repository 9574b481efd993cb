/*
 * Decodes PNGs with libpng's simplified API in two steps: read_png or decode_png begins the read
 * from a file or from memory, and finish checks that, then decodes the pixels.
 */
#include "support/png_reading.h"

#include <png.h>

#include <stdexcept>
#include <string>

namespace test_support {

namespace {

// `image` begun reading, as RGB; `name` for the error.
RgbImage finish(png_image& image, bool begun, const std::string& name) {
  if (!begun) throw std::runtime_error("cannot read " + name + ": " + image.message);
  // Must precede PNG_IMAGE_SIZE, which depends on the format: 2 by 5 pixels need 2 * 5 * 3 = 30
  // bytes.
  image.format = PNG_FORMAT_RGB;
  RgbImage result{static_cast<int>(image.width), static_cast<int>(image.height), {}};
  result.rgb.resize(PNG_IMAGE_SIZE(image));
  // Stride 0 means rows without padding.
  if (png_image_finish_read(&image, nullptr, result.rgb.data(), 0, nullptr) == 0) {
    throw std::runtime_error("cannot read " + name + ": " + image.message);
  }
  return result;
}

}  // namespace

RgbImage read_png(const std::filesystem::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  return finish(image, png_image_begin_read_from_file(&image, path.c_str()) != 0, path.string());
}

RgbImage decode_png(const std::string& bytes) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  return finish(image, png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) != 0, "a PNG");
}

}  // namespace test_support
