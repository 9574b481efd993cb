#include "export/drawing_replay.h"

#include <utility>

#include "core/pen_cursor.h"
#include "core/program.h"
#include "core/program_state.h"
#include "platform/errors.h"
#include "platform/headless/headless_host.h"
#include "platform/machine.h"

namespace app_export {
namespace {

using platform::headless::HeadlessHost;

// The program loads only numbered drawings: the drawing is number 0 of a folder in memory, which
// holds nothing else (no start-up drawing, no recovery files) and takes no writes.
constexpr const char* kDrawingName = "DOODLUX0.DWG";
constexpr const char* kLoadScript = "key L\nkey 0\n";
// Five thousand rows of the longest sounds (fills, circles) take hours on the program's clock;
// only a program that never ends its replay takes a day.
constexpr double kTimeLimit_s = 24 * 3600;

platform::headless::Script load_script() {
  platform::headless::ParsedScript parsed = platform::headless::parse_script(kLoadScript);
  return std::move(parsed.script);
}

// The headless host, watching the program: it marks the replay's start and end, stops the run when
// the program first waits for the user after the replay, answers the replay's questions and
// reports the passing of time to the watcher.
class ReplayHost : public HeadlessHost {
 public:
  ReplayHost()
      : HeadlessHost(load_script(), platform::headless::HeadlessOptions{.time_limit_s = kTimeLimit_s}),
        enter_(*platform::headless::key_by_name("Enter")) {}

  void watch(const core::ProgramState& state, ReplayWatcher& watcher) {
    state_ = &state;
    watcher_ = &watcher;
  }

  void poll() override {
    note_replay();
    HeadlessHost::poll();
  }
  void wait_until(double t_s) override {
    note_replay();
    HeadlessHost::wait_until(t_s);
  }
  void wait_for_input(double t_s) override {
    note_replay();
    if (replay_seen_ && state_->replaying == 0) {
      ended_ = true;
      throw platform::HostStop("the replay has ended");
    }
    if (replay_seen_ && !machine().keyboard.has_key()) {
      machine().keyboard.key_down(enter_.key_id, enter_.text, now_s());
      machine().keyboard.key_up(enter_.key_id, now_s());
    }
    HeadlessHost::wait_for_input(t_s);
    if (!started_ && script_done()) {
      started_ = true;
      start_s_ = now_s();
    }
  }
  void sound(const platform::Tone& tone) override {
    if (started_) watcher_->tone({tone.start_s - start_s_, tone.freq_hz, tone.duration_s});
  }

  bool replay_seen() const { return replay_seen_; }
  bool replay_ended() const { return ended_; }
  double duration_s() const { return now_s() - start_s_; }

 protected:
  void time_passes(double from_s, double to_s) override {
    if (started_) watcher_->time_passes(from_s - start_s_, to_s - start_s_, machine().screen);
  }

 private:
  void note_replay() {
    if (started_ && state_->replaying != 0) replay_seen_ = true;
  }

  platform::headless::KeyName enter_;
  const core::ProgramState* state_ = nullptr;
  ReplayWatcher* watcher_ = nullptr;
  bool started_ = false;
  bool replay_seen_ = false;
  bool ended_ = false;
  double start_s_ = 0;
};

}  // namespace

struct DrawingReplay::Parts {
  explicit Parts(const std::string& text) : machine(host, platform::MemoryFolder{{{kDrawingName, text}}}) {}
  ReplayHost host;
  platform::Machine machine;
  core::Program program{machine};
};

DrawingReplay::DrawingReplay(const std::string& text) : parts_(std::make_unique<Parts>(text)) {
  parts_->host.configure(parts_->machine);
}

DrawingReplay::~DrawingReplay() = default;

ReplayOutcome DrawingReplay::run(ReplayWatcher& watcher) {
  Parts& p = *parts_;
  p.host.watch(p.program.State(), watcher);
  const platform::headless::RunEnd end = platform::headless::run_until_stop([&] { return p.program.Run(); });
  // The run stops where the program waits for a key with the pen cursor showing.
  core::HidePenCursor(p.machine.screen, p.program.State());
  ReplayOutcome outcome;
  outcome.replayed = p.host.replay_seen();
  // Anything but the replay's end or the program's own ending cut the replay short.
  if (!end.program_ended && !p.host.replay_ended()) outcome.stop_reason = end.stop_reason;
  outcome.duration_s = p.host.duration_s();
  return outcome;
}

const platform::Screen& DrawingReplay::screen() const { return parts_->machine.screen; }

}  // namespace app_export
