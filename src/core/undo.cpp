#include "core/undo.h"

#include "core/drawing_moment.h"
#include "core/main_loop.h"
#include "core/pen.h"
#include "core/step_codes.h"
#include "core/undo_history.h"
#include "sound/feedback_sounds.h"

namespace core {

namespace {

// Keeps the speaker muted while steps are made again: a rebuild is never heard and never waits.
class SilentSpeaker {
 public:
  explicit SilentSpeaker(platform::Speaker& speaker) : speaker_(speaker) { speaker_.set_muted(true); }
  ~SilentSpeaker() { speaker_.set_muted(false); }
  SilentSpeaker(const SilentSpeaker&) = delete;
  SilentSpeaker& operator=(const SilentSpeaker&) = delete;

 private:
  platform::Speaker& speaker_;
};

// Makes one kept step again on the drawing as it stands, through the handlers that made it.
void MakeAgain(Context& c, const KeptStep& step) {
  ProgramState& s = c.s;
  s.loop.code = step.code;
  switch (step.code) {
    case step::kNothing:
      // A replayed position row; one with a negative first value only moved the pen.
      s.pen.x = step.x;
      s.pen.y = step.y;
      if (step.x > 0) MakeStep(c);
      return;
    case step::kEscape:
      // Kept only when "continue drawing" was answered N: made again without asking.
      MakeStep(c);
      return;
    case step::kMouseMove:
      s.loop.mouseX = step.x;
      s.loop.mouseY = step.y;
      break;
    default: break;
  }
  if (DispatchStep(c) == Next::FinishStep) MakeStep(c);
}

// Makes the steps after `from` up to `to` again, keeping moments on the way.
void MakeStepsAgain(Context& c, KeptDrawing& d, std::size_t from, std::size_t to) {
  const SilentSpeaker quiet(c.machine.speaker);
  for (std::size_t position = from; position < to; ++position) {
    MakeAgain(c, d.steps[position]);
    if (d.WantsMoment(position + 1)) d.KeepMoment(TakeMoment(c, position + 1));
  }
  d.position = to;
}

void RebuildAt(Context& c, KeptDrawing& d, std::size_t target) {
  const DrawingMoment& from = d.MomentBefore(target);
  const std::size_t fromPosition = from.position;
  PutMoment(c, from);
  MakeStepsAgain(c, d, fromPosition, target);
}

// After an undo or a redo: the status line keeps what it showed (a rebuilt step beyond the store
// sets its notice again), the saved state is told as at this step, the pointer stands on the pen.
void Settle(Context& c, float statusIndex) {
  ProgramState& s = c.s;
  s.statusIndex = statusIndex;
  const KeptDrawing& d = c.history.Current();
  s.unsavedSteps = d.UnsavedAt(d.position);
  if (s.MousePresent != 0) c.mouse.SetMousePosition(s.pen.x, s.pen.y);
  sound::UndoTick(c.machine.speaker, s.soundMode);
}

bool Usable(const Context& c) { return c.s.replaying == 0 && c.history.Active(); }

}  // namespace

void BeginKeptDrawing(Context& c, bool keepEarlier) {
  c.history.BeginDrawing(TakeMoment(c, 0), keepEarlier, !c.s.unsavedSteps);
}

void NoteWhetherSaved(Context& c) {
  if (!c.history.Active() || c.s.unsavedSteps) return;
  KeptDrawing& d = c.history.Current();
  d.savedPosition = d.position;
}

void KeepStep(Context& c, bool changesFile) {
  if (!c.history.Active()) return;
  NoteWhetherSaved(c);
  const ProgramState& s = c.s;
  UndoHistory& h = c.history;
  h.DropLaterDrawings();
  KeptDrawing& d = h.Current();
  // A load's replayed rows are its own, not the user's.
  if (s.replaying == 0) d.justBegun = false;
  d.AppendStep(KeptStep{s.loop.code, s.pen.x, s.pen.y, changesFile});
  if (d.WantsMoment(d.position)) d.KeepMoment(TakeMoment(c, d.position));
}

Next TakeBackStep(Context& c) {
  if (!Usable(c)) return Next::NextStep;
  NoteWhetherSaved(c);
  UndoHistory& h = c.history;
  const float statusIndex = c.s.statusIndex;
  KeptDrawing& d = h.Current();
  // Just after a load the whole of it goes at once: a mistaken L is one undo, however long the
  // drawing. The oldest drawing kept has none before it to go back to: its rows go one by one.
  if (h.current > 0 && (d.position == 0 || d.justBegun)) {
    --h.current;
    RebuildAt(c, h.Current(), h.Current().steps.size());
  } else if (d.position > 0) {
    d.justBegun = false;
    RebuildAt(c, d, d.position - 1);
  } else {
    return Next::NextStep;
  }
  Settle(c, statusIndex);
  return Next::NextStep;
}

Next MakeStepAgain(Context& c) {
  if (!Usable(c)) return Next::NextStep;
  NoteWhetherSaved(c);
  UndoHistory& h = c.history;
  const float statusIndex = c.s.statusIndex;
  KeptDrawing& d = h.Current();
  if (d.position < d.steps.size()) {
    d.justBegun = false;
    MakeStepsAgain(c, d, d.position, d.position + 1);
  } else if (h.current + 1 < h.drawings.size()) {
    // As the undo that left it found it: at its start, or just begun at its end when the whole
    // load was taken back, so that one more undo takes it back whole again.
    ++h.current;
    RebuildAt(c, h.Current(), h.Current().position);
  } else {
    return Next::NextStep;
  }
  Settle(c, statusIndex);
  return Next::NextStep;
}

}  // namespace core
