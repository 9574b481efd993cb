#pragma once
// The colour pairs of prompts and message lines: foreground and background colour numbers.
#include <array>

namespace console {

struct ColourStyle {
  float foreground = 7;
  float background = 0;
};

using ColourStyleTable = std::array<ColourStyle, 11>;

// The values start-up puts into the table.
ColourStyleTable StartupColourStyles();

}  // namespace console
