#include "core/pen.h"

#include <algorithm>
#include <array>
#include <optional>

#include "core/colour.h"
#include "core/drawing_area.h"
#include "core/message_table.h"
#include "core/recorder.h"
#include "core/step_codes.h"
#include "core/undo.h"
#include "platform/rounding.h"

namespace core {

namespace {

struct Direction {
  std::int16_t key;    // the arrow or keypad key, also the code that is recorded
  std::int16_t digit;  // the digit key of the same direction
  int dx;
  int dy;
};

constexpr std::array<Direction, 8> kDirections{{
    {step::kUp, step::kDigit8, 0, -1},
    {step::kPgUp, step::kDigit9, 1, -1},
    {step::kRight, step::kDigit6, 1, 0},
    {step::kPgDn, step::kDigit3, 1, 1},
    {step::kDown, step::kDigit2, 0, 1},
    {step::kEnd, step::kDigit1, -1, 1},
    {step::kLeft, step::kDigit4, -1, 0},
    {step::kHome, step::kDigit7, -1, -1},
}};

std::optional<Direction> DirectionOf(std::int16_t code) {
  for (const Direction& direction : kDirections) {
    if (code == direction.key || code == direction.digit) return direction;
  }
  return std::nullopt;
}

// The line indicator at the bottom left: white while the line is on, black while it is off.
void DrawLineIndicator(platform::Screen& screen, int lineState) {
  screen.box(3, 320, 39, 328, lineState);
  screen.fill(4, 321, lineState, lineState);
}

void PlayLineTones(platform::Speaker& speaker, bool on) {
  constexpr double kOneTick = 1;
  if (on) {
    speaker.tone(325, kOneTick);
    speaker.tone(250, kOneTick);
  } else {
    speaker.tone(200, kOneTick);
  }
}

// Nine one-pixel lines offset by one pixel each way: the line drawn with a 3x3 brush.
void DrawThickLine(platform::Screen& screen, const PenState& pen) {
  const int attribute = ColourAttribute(pen.colour);
  for (int i = -1; i <= 1; ++i) {
    for (int j = -1; j <= 1; ++j) {
      screen.line(pen.prevX + i, pen.prevY + j, pen.x + i, pen.y + j, attribute);
    }
  }
}

}  // namespace

bool IsMoveCode(std::int16_t code) { return DirectionOf(code).has_value(); }

Next MovePen(Context& c, std::int16_t code) {
  const Direction direction = DirectionOf(code).value();
  PenState& pen = c.s.pen;
  c.s.loop.code = direction.key;
  pen.x = platform::RoundToInt16(pen.x + direction.dx * double{pen.stepSize});
  pen.y = platform::RoundToInt16(pen.y + direction.dy * double{pen.stepSize});
  return Next::FinishStep;
}

Next MouseJump(Context& c) {
  c.s.pen.x = c.s.loop.mouseX;
  c.s.pen.y = c.s.loop.mouseY;
  return Next::FinishStep;
}

Next SwitchLine(Context& c) {
  PenState& pen = c.s.pen;
  pen.lineState = pen.lineState == kLineOn ? kLineOff : kLineOn;
  DrawLineIndicator(c.machine.screen, pen.lineState);
  c.s.loop.code = step::kSpace;
  if (c.s.soundMode > 0) PlayLineTones(c.machine.speaker, pen.lineState == kLineOn);
  return Next::FinishStep;
}

MadeStep MakeStep(Context& c) {
  ProgramState& s = c.s;
  PenState& pen = s.pen;
  pen.y = std::clamp<std::int16_t>(pen.y, kPenMinY, kPenMaxY);
  pen.x = std::clamp<std::int16_t>(pen.x, kPenMinX, kPenMaxX);
  if (pen.lineState == kLineOn) DrawThickLine(c.machine.screen, pen);
  // A stroke that goes on in its direction adds no row yet, but a save now would write its end.
  const bool stroked = pen.lineState != kLineOff && (pen.x != pen.prevX || pen.y != pen.prevY);
  pen.prevX = pen.x;
  pen.prevY = pen.y;
  if (s.MousePresent != 0) c.mouse.SetMousePosition(pen.x, pen.y);
  if (s.rowCount > kMaxRows) {
    // The step stays on the screen but is not recorded.
    s.rowCount = kMaxRows;
    s.statusIndex = kOutOfStorage;
    return {Next::MainLoopTop, false};
  }
  const std::int16_t rowsBefore = s.rowCount;
  RecordStep(s, s.loop.code);
  return {s.loop.code == step::kEscape ? Next::ExitQuestion : Next::NextStep,
          stroked || s.rowCount != rowsBefore};
}

Next FinishStep(Context& c) {
  const MadeStep made = MakeStep(c);
  // Kept first: undo learns whether the drawing was as saved before this step.
  KeepStep(c, made.changesFile);
  // What a replay draws is the file's own drawing, not the user's.
  if (c.s.replaying == 0 && made.changesFile) c.s.unsavedSteps = true;
  return made.next;
}

}  // namespace core
