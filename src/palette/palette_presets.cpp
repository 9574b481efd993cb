#include "palette/palette_presets.h"

#include <algorithm>

namespace palette {
namespace {

constexpr std::array<std::int16_t, 16> kTextModePreset{0,  1, 2,  3,  4,  5,  20, 7,
                                                       56, 9, 18, 27, 36, 45, 54, 63};
// The drawing palette: green, blue, magenta, sky blue, red, brown, greys, bright colours, orange,
// yellow and white over black.
constexpr std::array<std::int16_t, 16> kDrawingPreset{0,  2,  1,  5,  11, 4,  20, 7,
                                                      56, 18, 25, 45, 36, 38, 54, 63};

}  // namespace

const std::array<std::int16_t, 16>& Preset(int preset) {
  return preset == 1 ? kTextModePreset : kDrawingPreset;
}

void SetPalette(platform::Screen& screen, int preset, PaletteTable& table, std::string& messageText) {
  messageText.clear();
  const std::array<std::int16_t, 16>& values = Preset(preset);
  std::copy(values.begin(), values.end(), table.begin());
  std::array<int, 16> entries{};
  std::copy(values.begin(), values.end(), entries.begin());
  if (!screen.load_palette(entries)) messageText = kPaletteRefused;
}

}  // namespace palette
