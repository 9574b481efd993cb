#pragma once
// Where two frames of the screen differ, as a few rectangles to show again: one for each band of
// text-row height that has a change, spanning that band's changed columns.
#include <cstdint>
#include <vector>

#include "platform/picture/picture_geometry.h"

namespace platform::picture {

// Both frames are 640x350 pixels of `pixel_bytes` bytes each. Nothing when they are the same.
std::vector<Rect> changed_areas(const std::uint8_t* before, const std::uint8_t* after, int pixel_bytes);

}  // namespace platform::picture
