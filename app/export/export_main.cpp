/*
 * Runs the export and thumbnail commands: each job reads a drawing, replays it and writes one
 * file. export_one does a single job and throws when it cannot; run_export turns that into a
 * message and an exit status, then goes on with the next drawing. Sound and animation are fed to a
 * replacement file while the replay runs and committed at its end, whereas a PNG is made from the
 * last screen. The signal handler only sets a shared flag; the watcher tests it as the replay's
 * time passes and throws, so destructors do the tidying.
 */
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <new>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <variant>
#include <vector>

#include "core/step_store.h"
#include "entry_points.h"
#include "export/drawing_replay.h"
#include "export/drawing_text.h"
#include "export/export_command.h"
#include "export/export_outputs.h"
#include "platform/errors.h"
#include "platform/files/replacement_file.h"
#include "platform/share_link/share_link.h"

namespace app_export {
namespace {

namespace fs = std::filesystem;

// export_usage() promises both numbers, so scripts may rely on them.
constexpr int kFailedStatus = 1;
constexpr int kUsageStatus = 2;

// A one-line error, naming the file it is about.
struct ExportFailure {
  std::string message;
};

// Found before the replay, so that a long export does not fail only at its end.
void check_writable(const fs::path& out) {
  // A bare name such as "a.png" has an empty parent path, which is_directory would not accept as
  // the current folder.
  const fs::path folder = out.parent_path().empty() ? fs::path(".") : out.parent_path();
  std::error_code error;
  if (!fs::is_directory(folder, error))
    throw ExportFailure{out.string() + ": no such folder " + folder.string()};
  // An early answer only: the folder can change during the replay, so export_one still handles a
  // FileError from the writing itself.
  if (::access(folder.c_str(), W_OK) != 0)
    throw ExportFailure{out.string() + ": the folder " + folder.string() + " cannot be written"};
  if (fs::is_directory(out, error)) throw ExportFailure{out.string() + ": is a folder"};
}

// A line on stderr that says how far a long export has come, when stderr is a terminal.
class Progress {
 public:
  explicit Progress(std::string name) : name_(std::move(name)), shown_(::isatty(STDERR_FILENO) == 1) {}
  ~Progress() {
    // Goes back to the line's start and erases it. This happens as export_one is left, so an error
    // that run_export then prints begins on an empty line.
    if (drawn_) std::fputs("\r\033[K", stderr);
  }
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;

  void update(double replayed_s, int frames) {
    if (!shown_) return;
    const auto now = Clock::now();
    // Short exports draw nothing, and longer ones at most ten times a second. With calls at 310,
    // 350 and 420 ms, the line is drawn at 310 and 420.
    if (now - began_ < kQuietStart || now - last_ < kInterval) return;
    last_ = now;
    drawn_ = true;
    std::fprintf(stderr, "\r\033[K%s: %.1f s of the replay done", name_.c_str(), replayed_s);
    // Only an animation counts frames; the watcher passes 0 for the other formats.
    if (frames > 0) std::fprintf(stderr, ", %d frames", frames);
    std::fflush(stderr);
  }

 private:
  using Clock = std::chrono::steady_clock;
  static constexpr auto kQuietStart = std::chrono::milliseconds(300);
  static constexpr auto kInterval = std::chrono::milliseconds(100);
  std::string name_;
  bool shown_;
  bool drawn_ = false;
  Clock::time_point began_ = Clock::now();
  Clock::time_point last_{};
};

// The signal that asked the export to end, 0 while none has: the replay stops at its next step
// and the files being written are removed on the way out.
volatile std::sig_atomic_t ending_signal = 0;

// Storing to a volatile sig_atomic_t is about all a handler may portably do, so printing and
// removing files are left to the normal flow.
void note_signal(int signal) { ending_signal = signal; }

void stop_on_signals() {
  struct sigaction action {};
  // The flags stay zero, so SA_RESTART is off and a blocking call may return early with EINTR.
  action.sa_handler = note_signal;
  sigemptyset(&action.sa_mask);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(signal, &action, nullptr);
}

// Kept apart from ExportFailure because it ends the whole command, not just one job.
struct Interrupted {};

// Passes the replay on to what is being written, shows the progress, and ends it on a signal.
class JobWatcher : public ReplayWatcher {
 public:
  // Neither pointer is owned, and both may be null: a PNG has no output to feed during the replay.
  // For a GIF both point to the same recorder, the second serving only to count frames.
  JobWatcher(ReplayWatcher* output, const AnimationRecorder* animation, Progress& progress)
      : output_(output), animation_(animation), progress_(progress) {}

  void time_passes(double from_s, double to_s, const platform::Screen& screen) override {
    // Tested before anything is passed on, so no more is recorded once a signal has come. A tone
    // does not test it; the next passing of time does.
    if (ending_signal != 0) throw Interrupted{};
    if (output_) output_->time_passes(from_s, to_s, screen);
    progress_.update(to_s, animation_ ? animation_->frame_count() : 0);
  }
  void tone(const platform::Tone& tone) override {
    if (output_) output_->tone(tone);
  }

 private:
  ReplayWatcher* output_;
  const AnimationRecorder* animation_;
  Progress& progress_;
};

// A share link stands for the drawing it carries.
DrawingText read_drawing(const std::string& drawing) {
  if (!platform::names_share_link(drawing)) return read_drawing_file(drawing);
  auto text = platform::shared_drawing_text(drawing);
  if (const auto* error = std::get_if<platform::ShareLinkError>(&text))
    throw ExportFailure{"the link: " + error->why};
  // The link's text goes through the same reader as a file, so the number rules and the row limit
  // hold for it too.
  std::istringstream in(std::get<std::string>(std::move(text)));
  return read_drawing_text(in);
}

void export_one(const ExportJob& job, const ExportOptions& options) {
  std::error_code unknown;  // either missing: not the same file
  // Compares the files themselves, not their names, so another spelling of the path or a link to
  // the drawing is caught as well.
  if (fs::equivalent(job.drawing, job.out, unknown)) {
    throw ExportFailure{job.out + ": is the drawing itself, which an export never replaces"};
  }
  DrawingText drawing;
  try {
    drawing = read_drawing(job.drawing);
  } catch (const DrawingFileError& error) {
    throw ExportFailure{job.drawing + ": " + error.what()};
  }
  check_writable(job.out);
  const std::string name =
      platform::names_share_link(job.drawing) ? "shared drawing" : fs::path(job.drawing).filename().string();
  DrawingReplay replay(drawing.text);
  Progress progress(job.out);
  try {
    // Sound and animation go to the file as the replay makes them; the picture once it has ended.
    std::optional<platform::ReplacementFile> file;
    // Declared before the recorders, which write through it: locals are destroyed in reverse
    // order, so the file outlives them.
    if (job.format != Format::Png) file.emplace(job.out);
    std::optional<SoundRecorder> sound;
    std::optional<AnimationRecorder> animation;
    ReplayWatcher* output = nullptr;
    if (job.format == Format::Sound) output = &sound.emplace(*file, job.extension, name);
    if (job.format == Format::Gif)
      output = &animation.emplace(options, [&](std::string_view bytes) { file->write(bytes); });
    JobWatcher watcher(output, animation ? &*animation : nullptr, progress);
    const ReplayOutcome outcome = replay.run(watcher);
    // This and the next check throw before commit(), so a replay that failed or was cut short does
    // not replace an existing OUT.
    if (!outcome.replayed) throw ExportFailure{job.drawing + ": not a drawing: its header cannot be read"};
    if (!outcome.stop_reason.empty())
      throw ExportFailure{job.drawing + ": the replay was stopped: " + outcome.stop_reason};
    if (drawing.cut_at_row_limit) {
      std::cerr << "doodlux export: " << job.drawing << ": warning: the file goes on past the "
                << core::kMaxRows << " rows a drawing holds; the rest is left out\n";
    }
    switch (job.format) {
      // Returns at once, since a PNG has no open file to commit; replace_file does the whole
      // write.
      case Format::Png: platform::replace_file(job.out, picture_file(replay.screen(), options, name)); return;
      case Format::Gif: animation->finish(outcome.duration_s, replay.screen()); break;
      case Format::Sound: sound->finish(outcome.duration_s); break;
    }
    // Must follow finish(), so that whatever the recorder still had to write is in the file that
    // takes OUT's place.
    file->commit();
  } catch (const platform::FileError& error) {
    throw ExportFailure{error.what()};
  }
}

}  // namespace
}  // namespace app_export

int run_export(const std::vector<std::string>& args) {
  using namespace app_export;
  const ParsedExport parsed = parse_export_command(args);
  if (!parsed.command) {
    std::cerr << "doodlux export: " << parsed.error << '\n' << export_usage();
    return kUsageStatus;
  }
  const ExportCommand& command = *parsed.command;
  if (command.help) {
    std::cout << export_usage();
    return 0;
  }
  stop_on_signals();
  if (!command.folder.empty()) {
    std::error_code error;
    // A failure is not reported here: check_writable finds the folder missing and says so for each
    // job.
    fs::create_directories(command.folder, error);
  }
  int status = 0;
  for (const ExportJob& job : command.jobs) {
    try {
      export_one(job, command.options);
    } catch (const Interrupted&) {
      std::cerr << "doodlux export: stopped by a signal; " << job.out << " was not written\n";
      // The remaining jobs are dropped. SIGINT is 2, so Ctrl-C gives 130.
      return 128 + ending_signal;
    } catch (const ExportFailure& failure) {
      std::cerr << "doodlux export: " << failure.message << '\n';
      // Later successes do not reset this: one failed drawing among many still makes the status 1.
      status = kFailedStatus;
    } catch (const std::bad_alloc&) {
      std::cerr << "doodlux export: " << job.drawing << ": out of memory\n";
      status = kFailedStatus;
    } catch (const std::exception& error) {
      std::cerr << "doodlux export: " << job.drawing << ": " << error.what() << '\n';
      status = kFailedStatus;
    }
  }
  // A signal that came too late to stop the last replay still shows in the status, though its file
  // was written.
  return ending_signal != 0 ? 128 + ending_signal : status;
}

int run_thumbnail(const std::vector<std::string>& args) {
  using namespace app_export;
  ExportOptions options;
  std::size_t size_end = 0;
  int size = 0;
  if (args.size() == 3) {
    try {
      // size_end receives how many characters were used: "128px" gives 3 of 5 and is refused
      // below. When stoi throws, size stays 0, under the minimum, so an empty argument is refused
      // too.
      size = std::stoi(args[2], &size_end);
    } catch (const std::exception&) {
      size_end = 0;
    }
  }
  if (args.size() != 3 || size_end != args[2].size() || size < ExportOptions::kMinWidth ||
      size > ExportOptions::kMaxWidth) {
    std::cerr << "Usage: doodlux thumbnail DRAWING OUT.png SIZE\n"
                 "Writes the drawing's picture as a PNG (whatever OUT is called) at most SIZE pixels\n"
                 "wide and high, for a file manager. SIZE is "
              << ExportOptions::kMinWidth << " to " << ExportOptions::kMaxWidth << ".\n";
    return kUsageStatus;
  }
  // The drawing area is wider than high: SIZE is its width.
  options.width = size;
  try {
    // stop_on_signals() is not called on this path, so the flag stays 0 and there is no
    // Interrupted to catch.
    export_one(ExportJob{args[0], args[1], Format::Png, ".png"}, options);
  } catch (const ExportFailure& failure) {
    std::cerr << "doodlux thumbnail: " << failure.message << '\n';
    return kFailedStatus;
  } catch (const std::exception& error) {
    std::cerr << "doodlux thumbnail: " << args[0] << ": " << error.what() << '\n';
    return kFailedStatus;
  }
  return 0;
}
