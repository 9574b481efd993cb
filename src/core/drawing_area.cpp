/*
 * Limits drawing to the area above the status line, which clearing relies on, and frames it.
 */
#include "core/drawing_area.h"

namespace core {

void SetDrawingViewport(platform::Screen& screen) { screen.set_viewport(0, 0, kAreaRight, kAreaBottom); }

void ClearDrawingArea(platform::Screen& screen) {
  screen.clear();
  screen.box(0, 0, kAreaRight, kAreaBottom, kWhite);
  screen.box(1, 1, kAreaRight - 1, kAreaBottom - 1, kWhite);
}

}  // namespace core
