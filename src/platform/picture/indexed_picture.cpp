/*
 * Turns the screen into palette indices and stretches such a picture to monitor size.
 * attribute_picture() keeps the attributes as they are, indexed_picture() builds on it and merges
 * indices of equal colour, and monitor_indexed() resizes a picture by copying indices.
 */
#include "platform/picture/indexed_picture.h"

#include <algorithm>
#include <array>

#include "platform/picture/still_picture.h"

namespace platform::picture {

Palette screen_palette(const Screen& screen) {
  Palette palette;
  for (int attribute = 0; attribute < 16; ++attribute) {
    palette[static_cast<std::size_t>(attribute)] = Screen::colour_rgb(screen.palette_entry(attribute));
  }
  return palette;
}

IndexedImage attribute_picture(const Screen& screen, int rows) {
  IndexedImage image{{kScreenWidth, rows}, {}, screen_palette(screen)};
  image.indices.resize(static_cast<std::size_t>(kScreenWidth) * static_cast<std::size_t>(rows));
  screen.to_attributes(image.indices.data(), rows);
  return image;
}

IndexedImage indexed_picture(const Screen& screen, int rows) {
  IndexedImage image = attribute_picture(screen, rows);
  std::array<std::uint8_t, 16> first{};
  bool alike = false;
  for (std::size_t attribute = 0; attribute < first.size(); ++attribute) {
    // The search ends at the entry itself at the latest, so it finds one. If entries 2 and 5 show
    // the same colour, index 5 becomes 2; the palette keeps both entries.
    const auto* const found = std::find(image.palette.begin(), image.palette.end(), image.palette[attribute]);
    first[attribute] = static_cast<std::uint8_t>(found - image.palette.begin());
    alike = alike || first[attribute] != attribute;
  }
  if (alike) {
    for (std::uint8_t& index : image.indices) index = first[index & 15];
  }
  return image;
}

IndexedImage monitor_indexed(const IndexedImage& exact, int width) {
  const Size size = monitor_size(exact.size.height, width);
  IndexedImage image{size, {}, exact.palette};
  image.indices.resize(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height));
  std::vector<std::size_t> columns(static_cast<std::size_t>(size.width));
  for (int x = 0; x < size.width; ++x) {
    // The pixel's centre, (x + 0.5) * source / target, doubled to stay in integers: from 640 to
    // 1280 wide, x = 3 gives 7 * 640 / 2560 = 1. As 2x + 1 is below twice the target width, the
    // column stays inside the source.
    columns[static_cast<std::size_t>(x)] =
        static_cast<std::size_t>((2 * x + 1) * exact.size.width / (2 * size.width));
  }
  auto out = image.indices.begin();
  for (int y = 0; y < size.height; ++y) {
    const int row = (2 * y + 1) * exact.size.height / (2 * size.height);
    const auto source = exact.indices.begin() + static_cast<std::ptrdiff_t>(row) * exact.size.width;
    for (const std::size_t column : columns) *out++ = source[static_cast<std::ptrdiff_t>(column)];
  }
  return image;
}

}  // namespace platform::picture
