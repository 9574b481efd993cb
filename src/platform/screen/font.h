#pragma once
// The 8x14 glyphs of the text grid, indexed by character byte (code page 437 layout).
// Bit 7 of a row byte is the leftmost pixel. The table is generated at build time from the
// console font, so it is never part of the sources.
#include <array>
#include <cstdint>

namespace platform {

inline constexpr int kGlyphRows = 14;
extern const std::array<std::array<std::uint8_t, kGlyphRows>, 256> kFontGlyphs;

}  // namespace platform
