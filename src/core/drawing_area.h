#pragma once
// The drawing area: the graphics viewport above the status line, framed by two white lines, and
// the rectangle inside it that the pen keeps to (a three-pixel brush then never touches the frame).
#include "platform/screen/screen.h"

namespace core {

inline constexpr int kAreaRight = 639;
inline constexpr int kAreaBottom = 330;
inline constexpr int kPenMinX = 3;
inline constexpr int kPenMaxX = 636;
inline constexpr int kPenMinY = 3;
inline constexpr int kPenMaxY = 327;
inline constexpr int kWhite = 15;

// Makes the drawing area the viewport, so that drawing and clearing stay above the status line.
void SetDrawingViewport(platform::Screen& screen);
// Clears the drawing area and draws its frame.
void ClearDrawingArea(platform::Screen& screen);

}  // namespace core
