#include "core/recorder.h"

#include <cstdlib>

#include "core/colour.h"
#include "core/drawing_area.h"
#include "core/step_codes.h"
#include "platform/rounding.h"

namespace core {

namespace {

int Sign(int value) { return (value > 0) - (value < 0); }

void AppendRow(ProgramState& s, std::int16_t first, std::int16_t second) {
  ++s.rowCount;
  // A step can add up to three rows: those beyond the store are counted, not kept, and the next
  // step's FinishStep reports the full store.
  if (s.rowCount <= kMaxRows) s.store[s.rowCount] = {first, second};
}

// Line on: a change of direction (also starting or stopping) stores where the run ended; so does a
// move that is large in both axes, as a mouse jump is, even in the same direction.
void RecordTurningPoint(ProgramState& s) {
  RecorderState& r = s.recorder;
  const PenState& pen = s.pen;
  const int sx = Sign(r.lastX - pen.x);
  const int sy = Sign(r.lastY - pen.y);
  if (sx != r.dirX || sy != r.dirY) {
    r.dirX = static_cast<std::int16_t>(sx);
    r.dirY = static_cast<std::int16_t>(sy);
  } else if (std::abs(r.lastX - pen.x) <= 1 || std::abs(r.lastY - pen.y) <= 1) {
    return;
  }
  AppendRow(s, r.lastX, r.lastY);
  r.storedX = r.lastX;
  r.storedY = r.lastY;
}

void RecordCommand(ProgramState& s, std::int16_t code) {
  RecorderState& r = s.recorder;
  const PenState& pen = s.pen;
  if (pen.x != r.storedX || pen.y != r.storedY) {
    AppendRow(s, pen.x, pen.y);
    r.storedX = pen.x;
    r.storedY = pen.y;
  }
  AppendRow(s, 0, code);
}

}  // namespace

void RecordStep(ProgramState& s, std::int16_t code) {
  if (s.pen.lineState != 0) RecordTurningPoint(s);
  if (code > 0 && code < step::kFirstUnrecorded) RecordCommand(s, code);
  s.recorder.lastX = s.pen.x;
  s.recorder.lastY = s.pen.y;
}

namespace {

bool StrokeEndUnstored(const ProgramState& s) {
  const PenState& pen = s.pen;
  return pen.lineState != 0 && (pen.x != s.recorder.storedX || pen.y != s.recorder.storedY);
}

}  // namespace

std::optional<StepRow> PendingStrokeEnd(const ProgramState& s) {
  if (!StrokeEndUnstored(s) || s.rowCount >= kMaxRows) return std::nullopt;
  return StepRow{s.pen.x, s.pen.y};
}

bool StoreLeavesStepsOut(const ProgramState& s) {
  return s.rowCount > kMaxRows || (s.rowCount == kMaxRows && StrokeEndUnstored(s));
}

void NewDrawing(Context& c) {
  ProgramState& s = c.s;
  ClearDrawingArea(c.machine.screen);
  s.store.fill({});
  s.rowCount = 0;
  s.unsavedSteps = false;
  PenState& pen = s.pen;
  pen.x = s.startX;
  pen.y = s.startY;
  pen.colour = s.startColour;
  pen.lineState = platform::RoundToInt16(s.startLineState);
  pen.prevX = pen.x;
  pen.prevY = pen.y;
  // The pointer comes along, or the next look at the mouse would jump back to the old drawing's pen.
  if (s.MousePresent != 0) c.mouse.SetMousePosition(pen.x, pen.y);
  // No position stored yet: the first command of the new drawing stores the pen position first.
  s.recorder.lastX = pen.x;
  s.recorder.lastY = pen.y;
  s.recorder.storedX = 0;
  s.recorder.storedY = 0;
  ShowColour(c);
}

}  // namespace core
