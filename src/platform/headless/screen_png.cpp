/*
 * Renders the screen into an RGBA buffer of four bytes a pixel, encodes that as a PNG and hands
 * the bytes to replace_file for the given path.
 */
#include <cstdint>
#include <vector>

#include "platform/files/replacement_file.h"
#include "platform/headless/headless_host.h"
#include "platform/image_files/png_file.h"
#include "platform/picture/still_picture.h"
#include "platform/screen/screen.h"

namespace platform::headless {

void write_screen_png(const Screen& screen, const std::string& path) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kScreenWidth) * kScreenHeight * 4);
  screen.to_rgba(rgba.data());
  replace_file(path, image_files::encode_png(picture::exact_picture(rgba.data(), kScreenHeight)));
}

}  // namespace platform::headless
