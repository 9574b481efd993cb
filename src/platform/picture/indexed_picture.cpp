#include "platform/picture/indexed_picture.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/picture/still_picture.h"

namespace platform::picture {

Palette screen_palette(const Screen& screen) {
  Palette palette;
  for (int attribute = 0; attribute < 16; ++attribute) {
    palette[static_cast<std::size_t>(attribute)] = Screen::colour_rgb(screen.palette_entry(attribute));
  }
  return palette;
}

IndexedImage indexed_picture(const std::uint8_t* screen_rgba, int rows, const Palette& palette) {
  IndexedImage image{{kScreenWidth, rows}, {}, palette};
  const std::size_t pixels = static_cast<std::size_t>(kScreenWidth) * static_cast<std::size_t>(rows);
  image.indices.resize(pixels);
  // Whole RGBA words compared, the alpha byte set alike: pixels of one colour are equal words.
  std::array<std::uint32_t, 16> words{};
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::uint8_t bytes[4] = {palette[i].r, palette[i].g, palette[i].b, 255};
    std::memcpy(&words[i], bytes, 4);
  }
  std::uint8_t last = 0;  // runs of one colour are the rule: try the last index first
  for (std::size_t i = 0; i < pixels; ++i) {
    std::uint32_t word = 0;
    std::memcpy(&word, screen_rgba + 4 * i, 4);
    if (words[last] != word) {
      const auto* const found = std::find(words.begin(), words.end(), word);
      last = found == words.end() ? 0 : static_cast<std::uint8_t>(found - words.begin());
    }
    image.indices[i] = last;
  }
  return image;
}

IndexedImage shaped_indexed(const IndexedImage& exact, int width) {
  const Size size = shaped_size(exact.size.height, width);
  IndexedImage image{size, {}, exact.palette};
  image.indices.resize(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height));
  std::vector<std::size_t> columns(static_cast<std::size_t>(size.width));
  for (int x = 0; x < size.width; ++x) {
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
