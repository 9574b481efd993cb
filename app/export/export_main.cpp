#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "entry_points.h"
#include "export/drawing_replay.h"
#include "export/export_command.h"
#include "export/export_outputs.h"
#include "platform/errors.h"
#include "platform/files/replacement_file.h"

namespace app_export {
namespace {

namespace fs = std::filesystem;

constexpr int kFailedStatus = 1;
constexpr int kUsageStatus = 2;

// A one-line error, naming the file it is about.
struct ExportFailure {
  std::string message;
};

std::string read_drawing(const std::string& path) {
  std::error_code error;
  if (fs::is_directory(path, error)) throw ExportFailure{path + ": is a folder, not a drawing file"};
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ExportFailure{path + ": cannot read the drawing: " + std::system_category().message(errno)};
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) throw ExportFailure{path + ": cannot read the drawing"};
  return std::move(bytes).str();
}

// Found before the replay, so that a long export does not fail only at its end.
void check_writable(const fs::path& out) {
  const fs::path folder = out.parent_path().empty() ? fs::path(".") : out.parent_path();
  std::error_code error;
  if (!fs::is_directory(folder, error))
    throw ExportFailure{out.string() + ": no such folder " + folder.string()};
  if (::access(folder.c_str(), W_OK) != 0)
    throw ExportFailure{out.string() + ": the folder " + folder.string() + " cannot be written"};
  if (fs::is_directory(out, error)) throw ExportFailure{out.string() + ": is a folder"};
}

// A line on stderr that says how far a long export has come, when stderr is a terminal.
class Progress {
 public:
  explicit Progress(std::string name) : name_(std::move(name)), shown_(::isatty(STDERR_FILENO) == 1) {}
  ~Progress() {
    if (drawn_) std::fputs("\r\033[K", stderr);
  }
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;

  void update(double replayed_s, int frames) {
    if (!shown_) return;
    const auto now = Clock::now();
    if (now - began_ < kQuietStart || now - last_ < kInterval) return;
    last_ = now;
    drawn_ = true;
    std::fprintf(stderr, "\r\033[K%s: %.1f s of the replay done", name_.c_str(), replayed_s);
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

void export_one(const ExportJob& job, const ExportOptions& options) {
  std::error_code unknown;  // either missing: not the same file
  if (fs::equivalent(job.drawing, job.out, unknown)) {
    throw ExportFailure{job.out + ": is the drawing itself, which an export never replaces"};
  }
  const std::string bytes = read_drawing(job.drawing);
  check_writable(job.out);
  DrawingReplay replay(bytes);
  Progress progress(job.out);
  std::optional<AnimationRecorder> animation;
  if (job.format == Format::Gif) animation.emplace(options);
  const ReplayOutcome outcome = replay.run([&](double from_s, double to_s, const platform::Screen& screen) {
    if (animation) animation->watch(from_s, to_s, screen);
    progress.update(to_s, animation ? animation->frame_count() : 0);
  });
  if (!outcome.replayed) throw ExportFailure{job.drawing + ": not a drawing: its header cannot be read"};
  if (!outcome.stop_reason.empty())
    throw ExportFailure{job.drawing + ": the replay was stopped: " + outcome.stop_reason};
  std::string file;
  switch (job.format) {
    case Format::Png:
      file = picture_file(replay.screen(), options, fs::path(job.drawing).filename().string());
      break;
    case Format::Gif: file = animation->finish(outcome.duration_s, replay.screen()); break;
    case Format::Sound: file = sound_file(outcome.tones, outcome.duration_s, job.extension); break;
  }
  try {
    platform::replace_file(job.out, file);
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
  if (!command.folder.empty()) {
    std::error_code error;
    fs::create_directories(command.folder, error);
  }
  int status = 0;
  for (const ExportJob& job : command.jobs) {
    try {
      export_one(job, command.options);
    } catch (const ExportFailure& failure) {
      std::cerr << "doodlux export: " << failure.message << '\n';
      status = kFailedStatus;
    } catch (const std::exception& error) {
      std::cerr << "doodlux export: " << job.drawing << ": " << error.what() << '\n';
      status = kFailedStatus;
    }
  }
  return status;
}
