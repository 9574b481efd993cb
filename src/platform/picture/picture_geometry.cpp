/*
 * Finds, in whole pixels, the 4:3 sizes and positions that fit a given area, and the repeat
 * factors for a picture of such a size.
 */
#include "platform/picture/picture_geometry.h"

#include <algorithm>

#include "platform/screen/screen.h"

namespace platform::picture {

Size default_window_size(Size usable) {
  const double width = usable.width * kComfortableShare;
  const double height = usable.height * kComfortableShare;
  // Whichever side runs out first sets the size: 1920x1040 usable leaves 1728x936, so min(432,
  // 312) gives 312 steps, or 1248x936.
  const int steps = std::max(1, static_cast<int>(std::min(width / 4, height / 3)));
  return {4 * steps, 3 * steps};
}

Rect picture_rect(Size output) {
  // Compare in integers so an exact 4:3 output gives the whole output, without rounding.
  if (output.width * 3 > output.height * 4) {
    const int width = output.height * 4 / 3;
    return {(output.width - width) / 2, 0, width, output.height};
  }
  const int height = output.width * 3 / 4;
  return {0, (output.height - height) / 2, output.width, height};
}

Size prescale_factors(Rect picture) {
  // Rounds up: 1248 across from 640 gives 1887 / 640 = 2.
  const auto factor = [](int out, int in) { return std::max(1, (out + in - 1) / in); };
  return {factor(picture.width, kScreenWidth), factor(picture.height, kScreenHeight)};
}

}  // namespace platform::picture
