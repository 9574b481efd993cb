#pragma once
// The host for tests and batch runs: a virtual clock, scripted input and a record of every tone.
//
// Waits never sleep: they move the virtual clock on. Script steps are delivered as their time comes
// (see script.h). When the program waits for input after the script is used up, or when the
// virtual clock passes the time limit, the wait throws HostStop: the run is over and the caller
// reads the screen, the tones and the files.
//
// Delivery: `press`, `hold`, `mouse`, `button`, `drop` and `wait` steps are due at the script's time and
// are delivered by whichever call (poll, wait_until, wait_for_input) first finds them due. `key`
// and `idle` steps are carried out only by wait_for_input, one key a call, and only when no key is
// already waiting; the steps behind them wait for them, and those behind a `key` also wait until
// the program has taken its key and waits again, then start from that moment. Keys held by `hold` repeat
// through the keyboard, and wait_for_input wakes for each repeat. `close` and `signal` act as the window's
// host does: a first close types ESC, a later one and a signal end the run with ForcedStop.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/script.h"
#include "platform/host/close_requests.h"
#include "platform/host/host.h"

namespace platform {
class Screen;
}  // namespace platform

namespace platform::headless {

// HostStop statuses: the script was used up, or the run had to be stopped from outside.
inline constexpr int kScriptDoneStatus = 0;
inline constexpr int kStoppedStatus = 3;
// A script that turned out wrong while it ran (its file changed since it was checked).
inline constexpr int kScriptErrorStatus = 2;

struct HeadlessOptions {
  double start_time_of_day_s = 10 * 3600;  // 10:00:00
  bool mouse = false;                      // a three-button mouse is present
  bool palette_control = true;
  bool graphics = true;
  bool keyboard_programmable = true;
  double time_limit_s = 4 * 3600;  // virtual seconds before the run is stopped
};

class HeadlessHost : public Host {
 public:
  // A program that calls the host this many times in a row while nothing moves on (no virtual time
  // passes, no script step is carried out and nothing of a file is read) has
  // stopped waiting for input and would spin for ever; the run is stopped instead (HostStop,
  // kStoppedStatus). A run that only takes long is never stopped for it.
  static constexpr std::size_t kMaxCallsAtOneInstant = 1'000'000;

  HeadlessHost(Script script, HeadlessOptions options = {});
  // Steps taken from the source (which must outlive the host) as they come due, so a script of any
  // length costs the same. A ScriptFault from it stops the run (HostStop, kScriptErrorStatus).
  HeadlessHost(StepSource& steps, HeadlessOptions options = {});

  // Applies the options to the machine (call after constructing the Machine).
  void configure(Machine& target) const;

  double now_s() const override;
  double start_time_of_day_s() const override;
  void poll() override;
  void wait_until(double t_s) override;
  void wait_for_input(double t_s) override;
  void sound(const Tone& tone) override;

  // Every tone started so far, in order.
  const std::vector<Tone>& tones() const;
  // True once the script has been used up: its last step done and its time reached.
  bool script_done() const;

 protected:
  // Called each time the virtual clock is about to move on from from_s to to_s: what the screen
  // shows now is what a window would show all that while. Does nothing here.
  virtual void time_passes(double from_s, double to_s);

 private:
  // The machine this host runs; a host without one is a programming error.
  Machine& running() const;
  const ScriptStep* head() const;
  // Moves on to the next step of the source.
  void take_next_step();
  // Carries out every step due now, except a `key` step, then lets the held key repeat.
  void deliver_due();
  void carry_out_head();
  // The steps behind a `key` step wait until the program has taken its key and then waits: a poll
  // alone is not enough, as the program reads on while keys are waiting and keeps only the last.
  // Called by the waits.
  void note_typed_key_taken();
  void tap(const KeyName& key, double t_s);
  // Moves the virtual clock to t_s, or stops the run at the time limit.
  void advance_to(double t_s);
  // Counts host calls that find everything where the last one left it.
  void count_call();
  // Something moved on: the program is not spinning.
  void note_progress();

  std::unique_ptr<StepSource> own_steps_;  // a script given as a whole
  StepSource& steps_;
  std::optional<ScriptStep> head_;
  int head_keys_typed_ = 0;  // of a counted `key` step
  std::optional<std::string> script_fault_;
  HeadlessOptions options_;
  bool holding_ = false;            // the head `hold` step has pressed its key; its release is due next
  bool typed_key_waiting_ = false;  // the last `key` step's key is not yet known to be taken
  double script_time_s_ = 0;
  double now_s_ = 0;
  std::size_t calls_at_this_instant_ = 0;
  std::uint64_t fields_read_seen_ = 0;
  std::vector<Tone> tones_;
  CloseRequests close_requests_;
};

// How a run ended: the program returned its status, or the host stopped it.
struct RunEnd {
  int exit_status = 0;
  bool program_ended = false;
  std::string stop_reason{};  // empty when the program ended by itself
};
// Calls `program` (which runs the program on a headless machine) and catches the HostStop that
// ends the run.
RunEnd run_until_stop(const std::function<int()>& program);

// Writes the screen as it is shown (through the palette) as a 640x350 RGB PNG. Throws
// std::runtime_error when the file cannot be written.
void write_screen_png(const Screen& screen, const std::string& path);
// The text grid as 25 lines of 80 characters, each ending in '\n'.
std::string text_grid(const Screen& screen);
// The tones, one line each: start<TAB>frequency<TAB>duration, seconds and Hz in plain decimals.
std::string tone_log(const std::vector<Tone>& tones);

}  // namespace platform::headless
