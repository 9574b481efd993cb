#pragma once
// Small pictures of the screen as text, for tests that compare pixels: one line a pixel row, one
// character a pixel, '.' for attribute 0 and a hexadecimal digit for the others.
#include <string>
#include <string_view>

#include "platform/screen/screen.h"

namespace raster_test {

// The pixels of the rectangle from (left, top), `width` by `height`, read from the frame itself
// (so the viewport does not hide any of them).
inline std::string Picture(const platform::Screen& screen, int left, int top, int width, int height) {
  std::string text;
  for (int y = top; y < top + height; ++y) {
    for (int x = left; x < left + width; ++x) {
      const int value = screen.frame()[y * platform::kScreenWidth + x];
      text += value == 0 ? '.' : "0123456789ABCDEF"[value];
    }
    text += '\n';
  }
  return text;
}

// The size of a picture in that notation.
inline int PictureWidth(std::string_view picture) { return static_cast<int>(picture.find('\n')); }
inline int PictureHeight(std::string_view picture) {
  return static_cast<int>(picture.size()) / (PictureWidth(picture) + 1);
}

// Sets pixels from a picture in the same notation, its top left at (left, top).
inline void Paint(platform::Screen& screen, int left, int top, std::string_view picture) {
  int x = left, y = top;
  for (const char c : picture) {
    if (c == '\n') {
      x = left;
      ++y;
      continue;
    }
    const int value = c == '.' ? 0 : c <= '9' ? c - '0' : c - 'A' + 10;
    screen.set_pixel(x++, y, value);
  }
}

}  // namespace raster_test
