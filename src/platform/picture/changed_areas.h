#pragma once
// Where two frames of the screen differ, as a few rectangles to show again: one for each band of
// text-row height that has a change, spanning that band's changed columns.
#include <bitset>
#include <cstdint>
#include <vector>

#include "platform/picture/picture_geometry.h"
#include "platform/screen/screen.h"

namespace platform::picture {

// Rows of the frames to compare; the others are taken to be the same.
using RowsToCompare = std::bitset<kScreenHeight>;

// Both frames are 640x350 pixels of `pixel_bytes` bytes each. Nothing when they are the same.
std::vector<Rect> changed_areas(const std::uint8_t* before, const std::uint8_t* after, int pixel_bytes,
                                const RowsToCompare& rows = RowsToCompare().set());

}  // namespace platform::picture
