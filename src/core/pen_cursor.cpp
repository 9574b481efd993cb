/*
 * Draws and removes the pen's cursor by exclusive-or. Between ShowPenCursor and HidePenCursor the
 * pen and CursorSprite must stay unchanged, or the second drawing misses the first and leaves
 * marks.
 */
#include "core/pen_cursor.h"

#include "core/drawing_area.h"

namespace core {

namespace {

constexpr int kHalfSize = 4;  // the image is 9x9, centred on the pen

}  // namespace

void BuildCursorSprite(platform::Screen& screen, ProgramState& s) {
  const int x = s.pen.x;
  const int y = s.pen.y;
  screen.circle(x, y, kHalfSize, kWhite);
  s.CursorSprite = screen.get_image(x - kHalfSize, y - kHalfSize, x + kHalfSize, y + kHalfSize);
  // A pixel exclusive-ored with itself gives 0, so the whole 9x9 box ends at 0, not only the
  // circle.
  screen.put_image_xor(x - kHalfSize, y - kHalfSize, s.CursorSprite);
}

void ShowPenCursor(platform::Screen& screen, ProgramState& s) {
  const PenState& pen = s.pen;
  // At x = 5 the image covers columns 1 to 9, at x = 633 columns 629 to 637.
  s.loop.cursorShown = pen.x > 4 && pen.x < 634 && pen.y > 4 && pen.y < 324;
  if (s.loop.cursorShown) screen.put_image_xor(pen.x - kHalfSize, pen.y - kHalfSize, s.CursorSprite);
}

void HidePenCursor(platform::Screen& screen, const ProgramState& s) {
  if (s.loop.cursorShown) screen.put_image_xor(s.pen.x - kHalfSize, s.pen.y - kHalfSize, s.CursorSprite);
}

}  // namespace core
