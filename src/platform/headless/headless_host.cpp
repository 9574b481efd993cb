/*
 * Plays scripted input to a program on a virtual clock that moves on only inside the two waits.
 * Two times drive it: now_s_, which the program sees, and script_time_s_, when the head step is
 * due. A poll or wait first counts the call, then delivers due steps; the waits go on from one
 * wake-up to the next. The head step stays in place until its last part is done, and exceptions
 * thrown out of these calls stop a run.
 */
#include "platform/headless/headless_host.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/errors.h"
#include "platform/machine.h"

namespace platform::headless {

using Kind = ScriptStep::Kind;

namespace {

// `key` and `idle` happen only when the program waits for input.
bool waits_for_the_program(const ScriptStep& step) {
  return step.kind == Kind::Key || step.kind == Kind::Idle;
}

}  // namespace

HeadlessHost::HeadlessHost(Script script, HeadlessOptions options)
    : own_steps_(std::make_unique<ScriptSteps>(std::move(script))), steps_(*own_steps_), options_(options) {
  take_next_step();
}

HeadlessHost::HeadlessHost(StepSource& steps, HeadlessOptions options) : steps_(steps), options_(options) {
  take_next_step();
}

void HeadlessHost::configure(Machine& target) const {
  target.mouse.set_present(options_.mouse);
  target.screen.set_palette_control(options_.palette_control);
  target.screen.set_graphics_available(options_.graphics);
  target.keyboard.set_programmable(options_.keyboard_programmable);
}

double HeadlessHost::now_s() const { return now_s_; }

double HeadlessHost::start_time_of_day_s() const { return options_.start_time_of_day_s; }

void HeadlessHost::poll() {
  count_call();
  deliver_due();
}

void HeadlessHost::wait_until(double t_s) {
  count_call();
  note_typed_key_taken();
  deliver_due();
  while (now_s_ < t_s) {
    // A step that waits for a wait for input never wakes this wait.
    const ScriptStep* step = head();
    // A step can be overdue yet held back behind a typed key. Waking for its past time would leave
    // the clock where it is and this loop would never end, so only a later time counts.
    const bool step_wakes = step && !waits_for_the_program(*step) && script_time_s_ > now_s_;
    advance_to(step_wakes ? std::min(t_s, script_time_s_) : t_s);
    deliver_due();
  }
}

void HeadlessHost::wait_for_input(double t_s) {
  count_call();
  // Taken before any delivery, so that a mouse change made by a step this call delivers also ends
  // the wait.
  const unsigned long mouse_changes = running().mouse.change_count();
  note_typed_key_taken();
  deliver_due();
  for (;;) {
    if (running().keyboard.has_key() || running().mouse.change_count() != mouse_changes) return;
    const ScriptStep* step = head();
    if (step && waits_for_the_program(*step) && script_time_s_ <= now_s_) {
      // An `idle` due at 2 s but reached at 5 s puts the script at 5 s, so a `wait` of 1 s behind
      // it ends at 6 s, not 3 s.
      script_time_s_ = now_s_;  // the moment the program waits
      carry_out_head();
      if (step->kind == Kind::Key) return;  // one key a wait
      deliver_due();
      continue;
    }
    // Tested before the deadline, so a used-up script ends the run even when t_s has already
    // passed.
    if (script_done()) throw HostStop("the script is used up", kScriptDoneStatus);
    if (now_s_ >= t_s) return;
    double wake_s = t_s;
    if (script_time_s_ > now_s_) wake_s = std::min(wake_s, script_time_s_);
    if (const std::optional<double> repeat_s = running().keyboard.next_repeat_s()) {
      wake_s = std::min(wake_s, *repeat_s);
    }
    advance_to(wake_s);
    deliver_due();
  }
}

void HeadlessHost::sound(const Tone& tone) { tones_.push_back(tone); }

const std::vector<Tone>& HeadlessHost::tones() const { return tones_; }

// A final `wait` of 2 s begun at script time 3 s leaves no head at once, but the script is done
// only when the clock reaches 5 s.
bool HeadlessHost::script_done() const { return !head() && now_s_ >= script_time_s_; }

const ScriptStep* HeadlessHost::head() const { return head_ ? &*head_ : nullptr; }

void HeadlessHost::take_next_step() {
  head_keys_typed_ = 0;
  try {
    head_ = steps_.next();
  } catch (const ScriptFault& fault) {
    // Said at the next call of the program, where stopping the run is expected.
    head_.reset();
    script_fault_ = "the script, line " + std::to_string(fault.error.line) + ": " + fault.error.message;
  }
}

Machine& HeadlessHost::running() const {
  if (!attached()) throw std::logic_error("the headless host runs no machine");
  return machine();
}

// The head is looked up afresh after each step, as carrying one out may move script_time_s_ past
// now_s_.
void HeadlessHost::deliver_due() {
  for (const ScriptStep* step = head();
       step && !waits_for_the_program(*step) && !typed_key_waiting_ && script_time_s_ <= now_s_;
       step = head()) {
    carry_out_head();
  }
  running().keyboard.advance(now_s_);
}

// `step` refers into head_, so take_next_step must come after its last use. A step in several
// parts returns early to stay the head: a `key` step with a count of 3 returns twice and moves on
// after its third key; a `hold` of 0.5 s at 2 s presses, then is due again at 2.5 s for the
// release.
void HeadlessHost::carry_out_head() {
  const ScriptStep& step = *head_;
  Machine& target = running();
  note_progress();
  switch (step.kind) {
    case Kind::Key:
      tap(step.key, script_time_s_);
      typed_key_waiting_ = true;
      if (++head_keys_typed_ < step.count) return;  // the same step types its next key
      break;
    case Kind::Press: tap(step.key, script_time_s_); break;
    case Kind::Hold:
      if (!holding_) {
        target.keyboard.key_down(step.key.key_id, step.key.text, script_time_s_);
        holding_ = true;
        script_time_s_ += step.seconds;
        return;  // the release is the next part of this step
      }
      target.keyboard.key_up(step.key.key_id, script_time_s_);
      holding_ = false;
      break;
    case Kind::Wait: script_time_s_ += step.seconds; break;
    case Kind::Idle: break;
    case Kind::MouseMove: target.mouse.move_to(step.x, step.y); break;
    case Kind::ButtonDown:
    case Kind::ButtonUp: target.mouse.set_buttons(step.mask, step.kind == Kind::ButtonDown); break;
    case Kind::Close:
      switch (close_requests_.request(script_time_s_)) {
        case CloseRequests::Meaning::TypeEscape: target.keyboard.push_close_request(); break;
        case CloseRequests::Meaning::SameRequest: break;
        case CloseRequests::Meaning::EndNow: take_next_step(); throw ForcedStop("the window was closed");
      }
      break;
    case Kind::Signal: {
      // Copied first because take_next_step replaces the step; signal 15 ends the run with status
      // 143.
      const int signal = step.signal;
      take_next_step();
      throw ForcedStop("stopped by a signal", 128 + signal);
    }
    case Kind::Drop: target.document.drop(target.files.folder() / step.path); break;
  }
  take_next_step();
}

void HeadlessHost::note_typed_key_taken() {
  if (!typed_key_waiting_ || running().keyboard.has_key()) return;
  typed_key_waiting_ = false;
  script_time_s_ = std::max(script_time_s_, now_s_);  // the steps behind it start from here
}

void HeadlessHost::tap(const KeyName& key, double t_s) {
  running().keyboard.key_down(key.key_id, key.text, t_s);
  running().keyboard.key_up(key.key_id, t_s);
}

void HeadlessHost::advance_to(double t_s) {
  // Reaching the limit exactly is allowed: with a limit of 14400 s, a move to 14400 goes through
  // and one to 14401 stops the run with the clock at 14400.
  if (t_s > options_.time_limit_s) {
    now_s_ = std::max(now_s_, options_.time_limit_s);
    throw HostStop("the run passed its time limit", kStoppedStatus);
  }
  if (t_s > now_s_) {
    time_passes(now_s_, t_s);
    now_s_ = t_s;
    note_progress();
  }
}

void HeadlessHost::time_passes(double /*from_s*/, double /*to_s*/) {}

void HeadlessHost::note_progress() { calls_at_this_instant_ = 0; }

void HeadlessHost::count_call() {
  // A fault met while the host was being constructed surfaces here, at the first poll or wait.
  if (script_fault_) throw HostStop(*script_fault_, kScriptErrorStatus);
  // A file read on is input consumed too: a replay that draws without a pause works through it.
  const std::uint64_t fields_read = running().files.fields_read();
  if (fields_read != fields_read_seen_) {
    fields_read_seen_ = fields_read;
    note_progress();
  }
  if (++calls_at_this_instant_ > kMaxCallsAtOneInstant) {
    throw HostStop("the program keeps asking the host for input without ever waiting", kStoppedStatus);
  }
}

}  // namespace platform::headless
