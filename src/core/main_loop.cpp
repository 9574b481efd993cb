#include "core/main_loop.h"

#include "core/colour.h"
#include "core/drawing_files.h"
#include "core/escape_exit.h"
#include "core/fill.h"
#include "core/interactive_input.h"
#include "core/journal.h"
#include "core/pen.h"
#include "core/shapes.h"
#include "core/status_line.h"
#include "core/step_codes.h"
#include "core/undo.h"

namespace core {

namespace {

constexpr float kSoundOff = 0;
constexpr float kBeepsOnly = 1;
constexpr float kFullSound = 2;

}  // namespace

Next MainLoopTop(Context& c) {
  ShowStatusLine(c);
  return Next::NextStep;
}

Next NextStep(Context& c) {
  c.journal.Keep(c);
  auto& document = c.machine.document;
  if (c.s.replaying != 0) {
    document.take_drops(false);
    return ReadReplayRow(c);
  }
  // A file dropped onto the window is taken from here on, while the program waits for its next
  // step or carries out one that asks nothing; the commands that prompt or ask close the door
  // (Dispatch), and so does a replay. A step that came in the same pass goes first; the file
  // waits for the next pass.
  document.take_drops(true);
  ReadInteractiveStep(c);
  if (c.s.loop.code == step::kNothing) {
    if (const auto dropped = document.take_dropped())
      return LoadDrawingFrom(c, DrawingSource::File(*dropped));
  }
  return Next::Dispatch;
}

Next Dispatch(Context& c) {
  switch (c.s.loop.code) {
    case step::kEscape:
    case step::kLetterL:
    case step::kLetterS: c.machine.document.take_drops(false); break;
    default: break;
  }
  switch (c.s.loop.code) {
    case step::kEscape: return EscapeCommand(c);
    case step::kLetterM: return MoreHelp(c);
    case step::kLetterL: return LoadDrawing(c);
    case step::kLetterS: return SaveDrawing(c);
    // A person's key only: a drawing file's row never writes over a file.
    case step::kCtrlS: return c.s.replaying != 0 ? Next::NextStep : SaveDrawingBack(c);
    case step::kBackspace:
    case step::kCtrlZ: return TakeBackStep(c);
    case step::kCtrlY: return MakeStepAgain(c);
    default: return DispatchStep(c);
  }
}

Next DispatchStep(Context& c) {
  const std::int16_t code = c.s.loop.code;
  switch (code) {
    case step::kEnter: return Dot(c);
    case step::kSpace:
    case step::kDigit5: return SwitchLine(c);
    case step::kAsterisk: return BigCircle(c);
    case step::kPlus:
    case step::kEquals: return NextColour(c);
    case step::kMinus:
    case step::kUnderscore: return PreviousColour(c);
    case step::kPeriod:
    case step::kDel: return LittleCircle(c);
    case step::kSlash: return Square(c);
    case step::kLetterB: return SetSoundMode(c, kBeepsOnly);
    case step::kLetterF: return SetSoundMode(c, kFullSound);
    case step::kLetterO: return SetSoundMode(c, kSoundOff);
    case step::kDigit0:
    case step::kLetterP:
    case step::kIns: return Fill(c);
    case step::kBackslash: return Backslash(c);
    case step::kMouseMove: return MouseJump(c);
    default: return IsMoveCode(code) ? MovePen(c, code) : Next::NextStep;
  }
}

}  // namespace core
