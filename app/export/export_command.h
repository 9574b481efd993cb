#pragma once
// The export command line:
//   doodlux export DRAWING OUT [--pixels] [--whole-screen] [--width N] [--speed X]
//   doodlux export DRAWING... --to FOLDER [--format png|gif|wav|flac|ogg] [the options above]
// OUT's extension picks the format. Everything wrong with the command line itself is a usage
// error, found before anything is read or written.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app_export {

enum class Format { Png, Gif, Sound };

struct ExportOptions {
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kMinWidth = 16;
  static constexpr int kMaxWidth = 8192;
  // An animation's times are whole hundredths of a second in an int: the slowest speed keeps the
  // longest replay the export runs (a day) within it.
  static constexpr double kMinSpeed = 0.01;
  static constexpr double kMaxSpeed = 10000;

  bool pixels = false;        // the exact pixels, indexed, instead of the 4:3 shape
  bool whole_screen = false;  // all 640x350 with the status row, instead of the drawing area
  int width = kDefaultWidth;
  double speed = 1;  // the animation plays this many times faster than the program
};

// One file to write.
struct ExportJob {
  std::string drawing;
  std::string out;
  Format format = Format::Png;
  std::string extension;  // of out, as given
};

struct ExportCommand {
  bool help = false;
  std::vector<ExportJob> jobs;
  ExportOptions options;
  std::string folder;  // --to: where the jobs' files go (empty without --to)
};

struct ParsedExport {
  std::optional<ExportCommand> command;
  std::string error;  // why not, when there is no command
};

// The arguments after "export".
ParsedExport parse_export_command(const std::vector<std::string>& args);

std::string_view export_usage();

}  // namespace app_export
