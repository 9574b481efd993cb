/*
 * Draws shapes at the pen, in its colour, with sizes taken from the program state. Rings and boxes
 * are thickened by repeating an outline at small offsets, while the dot is filled pixel by pixel.
 * The handlers leave the pen where it is, and the step is kept under whatever loop.code holds when
 * they return.
 */
#include "core/shapes.h"

#include "core/colour.h"
#include "core/step_codes.h"
#include "platform/rounding.h"
#include "sound/feedback_sounds.h"

namespace core {

namespace {

constexpr double kAspect = 0.75;  // shrinks horizontal distances, so the dot looks round
constexpr float kSquareSweepStep = 20;

// Six outlines offset one pixel across and down give a ring three pixels wide, two high.
void DrawRing(Context& c, int radius) {
  const PenState& pen = c.s.pen;
  const int attribute = ColourAttribute(pen.colour);
  for (int dy = 0; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) c.machine.screen.circle(pen.x + dx, pen.y + dy, radius, attribute);
  }
}

}  // namespace

Next Dot(Context& c) {
  const PenState& pen = c.s.pen;
  const double radius = c.s.dotRadius;
  // The limit holds kAspect once, the across term holds it squared: radius 6 gives 27, so the dot
  // reaches 6 pixels to each side but only 5 up and down.
  const double limit = radius * radius * kAspect;
  const int reach = platform::RoundToInt16(radius);
  sound::BeepTimes(c.machine.speaker, c.s.soundMode, 1);
  const int attribute = ColourAttribute(pen.colour);
  for (int px = pen.x - reach; px <= pen.x + reach; ++px) {
    for (int py = pen.y - reach; py <= pen.y + reach; ++py) {
      const double across = (px - pen.x) * kAspect;
      const double down = py - pen.y;
      if (across * across + down * down <= limit) c.machine.screen.set_pixel(px, py, attribute);
    }
  }
  return Next::FinishStep;
}

Next BigCircle(Context& c) {
  DrawRing(c, platform::RoundToInt16(c.s.bigRadius));
  sound::BigCircleSound(c.machine.speaker, c.s.soundMode);
  return Next::FinishStep;
}

Next LittleCircle(Context& c) {
  DrawRing(c, platform::RoundToInt16(c.s.bigRadius / 2));
  // Set before FinishStep is acted on: 338 lies above kFirstUnrecorded, so under that code the
  // step would not be stored as a command row.
  c.s.loop.code = step::kPeriod;
  sound::SmallCircleSound(c.machine.speaker, c.s.soundMode);
  return Next::FinishStep;
}

Next Square(Context& c) {
  const PenState& pen = c.s.pen;
  const int width = platform::RoundToInt16(c.s.bigRadius);
  const int height = platform::RoundToInt16(c.s.squareHeight);
  const int attribute = ColourAttribute(pen.colour);
  for (int dy = 0; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const int left = pen.x + dx;
      const int top = pen.y + dy;
      // At 40 by 30 the six boxes together span pen.x - 1 to pen.x + 41 and pen.y to pen.y + 31.
      c.machine.screen.box(left, top, left + width, top + height, attribute);
    }
  }
  sound::SquareSound(c.machine.speaker, c.s.soundMode, kSquareSweepStep);
  return Next::FinishStep;
}

Next SetSoundMode(Context& c, float mode) {
  c.s.soundMode = mode;
  return Next::FinishStep;
}

Next Backslash(Context&) { return Next::FinishStep; }

}  // namespace core
