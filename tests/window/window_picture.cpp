/*
 * Brings a window screenshot back to the program's 640x350 pixels and compares such pictures.
 * picture_rect tells where the picture lies in a window of the given size; the sampling reads
 * inside that rectangle and the bar check looks at everything outside it. The result of the
 * sampling is meant to be passed to difference.
 */
#include "window_picture.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include "platform/picture/picture_geometry.h"
#include "platform/screen/screen.h"

namespace window_test {
namespace {

// Largest difference in one colour channel, out of 255, that still counts as equal.
constexpr int kRoundingTolerance = 8;

}  // namespace

RgbImage screen_in_window(const RgbImage& window) {
  using platform::kScreenHeight;
  using platform::kScreenWidth;
  const platform::picture::Rect picture = platform::picture::picture_rect({window.width, window.height});
  RgbImage screen{kScreenWidth, kScreenHeight, std::vector<std::uint8_t>(kScreenWidth * kScreenHeight * 3)};
  for (int y = 0; y < kScreenHeight; ++y) {
    // The half aims at the middle of the screen pixel, away from edges where neighbours may be
    // blended. With a picture 1080 high, row 0 reads 0.5 * 1080 / 350 = 1.54, so window row 1, and
    // row 349 reads 1078, still inside.
    const int wy = picture.y + static_cast<int>((y + 0.5) * picture.height / kScreenHeight);
    for (int x = 0; x < kScreenWidth; ++x) {
      const int wx = picture.x + static_cast<int>((x + 0.5) * picture.width / kScreenWidth);
      const auto from = window.rgb.begin() + (static_cast<std::ptrdiff_t>(wy) * window.width + wx) * 3;
      std::copy(from, from + 3, screen.rgb.begin() + (y * kScreenWidth + x) * 3);
    }
  }
  return screen;
}

// The black must be exact, without tolerance. A window that the picture fills has no bars and
// passes.
bool bars_are_black(const RgbImage& window) {
  const platform::picture::Rect picture = platform::picture::picture_rect({window.width, window.height});
  for (int y = 0; y < window.height; ++y) {
    for (int x = 0; x < window.width; ++x) {
      if (picture.contains(x, y)) continue;
      const auto at = window.rgb.begin() + (static_cast<std::ptrdiff_t>(y) * window.width + x) * 3;
      if (at[0] != 0 || at[1] != 0 || at[2] != 0) return false;
    }
  }
  return true;
}

std::optional<std::string> difference(const RgbImage& shown, const RgbImage& expected, int cursor) {
  if (shown.width != expected.width || shown.height != expected.height) return "the sizes differ";
  // An empty box turned inside out, so the first differing pixel sets all four sides.
  int left = shown.width, top = shown.height, right = -1, bottom = -1, count = 0;
  for (int y = 0; y < shown.height; ++y) {
    for (int x = 0; x < shown.width; ++x) {
      const std::size_t at = (static_cast<std::size_t>(y) * shown.width + x) * 3;
      bool differs = false;
      for (int c = 0; c < 3; ++c)
        differs |= std::abs(shown.rgb[at + c] - expected.rgb[at + c]) > kRoundingTolerance;
      if (!differs) continue;
      ++count;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  // Both sides are inclusive: with a cursor of 9, columns 100 to 108 span 8 and are forgiven, 100
  // to 109 are not.
  if (count == 0 || (right - left < cursor && bottom - top < cursor)) return std::nullopt;
  std::ostringstream description;
  description << count << " pixels differ, within (" << left << "," << top << ")-(" << right << "," << bottom
              << ")";
  return description.str();
}

}  // namespace window_test
