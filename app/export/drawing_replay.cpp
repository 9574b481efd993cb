#include "export/drawing_replay.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <utility>

#include "core/pen_cursor.h"
#include "core/program.h"
#include "core/program_state.h"
#include "platform/errors.h"
#include "platform/headless/headless_host.h"
#include "platform/machine.h"

namespace app_export {
namespace {

namespace fs = std::filesystem;
using platform::headless::HeadlessHost;

// The program loads only numbered drawings: the drawing goes into a folder of its own as number 0.
constexpr const char* kDrawingName = "DOODLUX0.DWG";
constexpr const char* kLoadScript = "key L\nkey 0\n";
// Five thousand rows of the longest sounds (fills, circles) take hours on the program's clock;
// only a program that never ends its replay takes a day.
constexpr double kTimeLimit_s = 24 * 3600;

class TemporaryFolder {
 public:
  TemporaryFolder() {
    std::string pattern = (fs::temp_directory_path() / "doodlux-export-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
  }
  ~TemporaryFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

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

  void watch(const core::ProgramState& state, const ScreenWatcher& watcher) {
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
    if (started_) tones_.push_back({tone.start_s - start_s_, tone.freq_hz, tone.duration_s});
  }

  bool replay_seen() const { return replay_seen_; }
  bool replay_ended() const { return ended_; }
  double duration_s() const { return now_s() - start_s_; }
  std::vector<platform::Tone> take_tones() { return std::move(tones_); }

 protected:
  void time_passes(double from_s, double to_s) override {
    if (started_ && *watcher_) (*watcher_)(from_s - start_s_, to_s - start_s_, machine().screen);
  }

 private:
  void note_replay() {
    if (started_ && state_->replaying != 0) replay_seen_ = true;
  }

  platform::headless::KeyName enter_;
  const core::ProgramState* state_ = nullptr;
  const ScreenWatcher* watcher_ = nullptr;
  bool started_ = false;
  bool replay_seen_ = false;
  bool ended_ = false;
  double start_s_ = 0;
  std::vector<platform::Tone> tones_;
};

}  // namespace

struct DrawingReplay::Parts {
  TemporaryFolder folder;
  ReplayHost host;
  platform::Machine machine{host, folder.path()};
  core::Program program{machine};
};

DrawingReplay::DrawingReplay(const std::string& bytes) : parts_(std::make_unique<Parts>()) {
  std::ofstream out(parts_->folder.path() / kDrawingName, std::ios::binary);
  out << bytes;
  out.close();
  if (!out) throw std::runtime_error("cannot copy the drawing to a temporary folder");
  parts_->host.configure(parts_->machine);
}

DrawingReplay::~DrawingReplay() = default;

ReplayOutcome DrawingReplay::run(const ScreenWatcher& watcher) {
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
  outcome.tones = p.host.take_tones();
  return outcome;
}

const platform::Screen& DrawingReplay::screen() const { return parts_->machine.screen; }

}  // namespace app_export
