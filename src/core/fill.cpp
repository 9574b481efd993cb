#include "core/fill.h"

#include <optional>

#include "core/colour.h"
#include "core/drawing_area.h"
#include "core/message_table.h"
#include "core/step_codes.h"
#include "sound/feedback_sounds.h"

namespace core {

namespace {

constexpr float kFillSweepStep = 10;

// The colour of the first pixel above the pen (the pen pixel included) that differs from it.
std::optional<int> BorderAbove(const platform::Screen& screen, int x, int y) {
  const int under = screen.pixel(x, y);
  for (int t = y; t >= 0; --t) {
    const int colour = screen.pixel(x, t);
    if (colour != under) return colour;
  }
  return std::nullopt;
}

// Whether the border colour is met going from the pen by (dx, dy) before `steps` pixels are read.
bool MeetsBorder(const platform::Screen& screen, int x, int y, int dx, int dy, int steps, int border) {
  for (int i = 0; i < steps; ++i) {
    if (screen.pixel(x + i * dx, y + i * dy) == border) return true;
  }
  return false;
}

// Whether the pen stands inside an area that the colour above it surrounds on all four sides.
std::optional<int> EnclosingBorder(const platform::Screen& screen, int x, int y) {
  const std::optional<int> border = BorderAbove(screen, x, y);
  if (!border) return std::nullopt;
  const bool enclosed = MeetsBorder(screen, x, y, -1, 0, x + 1, *border) &&
                        MeetsBorder(screen, x, y, 0, 1, kAreaBottom - y + 1, *border) &&
                        MeetsBorder(screen, x, y, 1, 0, kAreaRight - x + 1, *border);
  if (!enclosed) return std::nullopt;
  return border;
}

}  // namespace

Next Fill(Context& c) {
  c.s.loop.code = step::kDigit0;
  const PenState& pen = c.s.pen;
  if (pen.lineState != 0) {
    c.s.statusIndex = kPaintLineOn;
    return Next::MainLoopTop;
  }
  auto& screen = c.machine.screen;
  const std::optional<int> border = EnclosingBorder(screen, pen.x, pen.y);
  if (!border) {
    c.s.statusIndex = kNoPaintBorder;
    return Next::MainLoopTop;
  }
  sound::FillSound(c.machine.speaker, c.s.soundMode, kFillSweepStep);
  screen.fill(pen.x, pen.y, ColourAttribute(pen.colour), *border);
  return Next::FinishStep;
}

}  // namespace core
