#pragma once
// The two built-in palettes and loading them into the display.
#include <array>
#include <cstdint>
#include <string>

#include "platform/screen/screen.h"

namespace palette {

// Attributes 0..15 as colour numbers; index 16 is never applied.
using PaletteTable = std::array<std::int16_t, 17>;

inline constexpr const char* kPaletteRefused = "< Palette not supported! >";

// The colour numbers of preset 1, or of preset 2 for any other number.
const std::array<std::int16_t, 16>& Preset(int preset);

// Empties messageText, fills entries 0..15 of table with the preset and loads them into the
// display; when the display refuses, messageText becomes kPaletteRefused. The table keeps the
// preset's values either way.
void SetPalette(platform::Screen& screen, int preset, PaletteTable& table, std::string& messageText);

}  // namespace palette
