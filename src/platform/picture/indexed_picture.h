#pragma once
// The screen as a picture of palette indices: what 16-colour files (indexed PNG, GIF) hold.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/picture/picture_geometry.h"
#include "platform/screen/screen.h"

namespace platform::picture {

using Palette = std::array<Rgb, 16>;

struct IndexedImage {
  Size size;
  std::vector<std::uint8_t> indices;  // row-major, 0..15
  Palette palette{};
};

// The colours the screen shows for its 16 attributes now.
Palette screen_palette(const Screen& screen);

// The top `rows` rows of the screen as shown (Screen::to_rgba), each pixel its attribute into
// screen_palette(screen), where entries may show the same colour.
IndexedImage attribute_picture(const Screen& screen, int rows);

// The same, each pixel the first entry of the palette that has its colour.
IndexedImage indexed_picture(const Screen& screen, int rows);

// An indexed picture at monitor_size(its rows, width) (see still_picture.h). With 16 colours there
// is nothing to blend with, so each pixel takes the one under its centre: some rows come out one
// pixel taller than others.
IndexedImage monitor_indexed(const IndexedImage& exact, int width);

}  // namespace platform::picture
