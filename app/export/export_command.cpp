/*
 * Turns the words after "export" into a list of jobs or one error message, without touching the
 * disk: paths are only taken apart as text. One pass over the words sets the options and gathers
 * the file names and the option names used. Only then is the form chosen, many drawings with --to
 * or one drawing with OUT, since --to may come last. Checks that need the format follow once the
 * jobs exist. The first mistake found ends the parse.
 */
#include "export/export_command.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <set>

#include "platform/sound_files/sound_file.h"

namespace app_export {
namespace {

namespace fs = std::filesystem;

std::string lower(std::string text) {
  // The unsigned char matters: std::tolower is undefined for negative values, which bytes above
  // 127 are where char is signed.
  std::ranges::transform(text, text.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Takes the extension with its dot, in any case: ".PNG" is Png. The job still keeps it as it was
// typed.
std::optional<Format> format_for(const std::string& extension) {
  const std::string name = lower(extension);
  if (name == ".png") return Format::Png;
  if (name == ".gif") return Format::Gif;
  if (platform::sound_files::is_sound_extension(name)) return Format::Sound;
  return std::nullopt;
}

template <typename Number>
std::optional<Number> number(const std::string& text) {
  Number value{};
  const char* end = text.data() + text.size();
  // from_chars skips no spaces and reports overflow as an error. It also stops at the first
  // character it cannot use, so "12px" gives 12 with stop short of end and is refused below.
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc{} || stop != end) return std::nullopt;
  return value;
}

ParsedExport failure(std::string why) { return {std::nullopt, std::move(why)}; }

// What only some formats take, named for the message when another is asked for.
std::optional<std::string> option_not_for(Format format, const ExportOptions& options,
                                          const std::vector<std::string>& given) {
  // Asks which options were typed, not what they hold: "--width 1280" leaves the width at its
  // default, and must still be refused for sound.
  const auto was_given = [&](std::string_view option) {
    return std::ranges::find(given, option) != given.end();
  };
  if (format == Format::Sound) {
    for (const char* picture_only : {"--pixels", "--whole-screen", "--width"}) {
      if (was_given(picture_only))
        return std::string(picture_only) + " is for pictures (.png, .gif), not for sound";
    }
  }
  // Sound gets this far too, so --speed is refused for .wav as well as for .png.
  if (format != Format::Gif && was_given("--speed"))
    return std::string("--speed is for animations (.gif) only");
  if (options.pixels && was_given("--width"))
    return std::string("--pixels is always 640 pixels wide: leave out --width");
  return std::nullopt;
}

}  // namespace

ParsedExport parse_export_command(const std::vector<std::string>& args) {
  ExportCommand command;
  std::vector<std::string> positional;
  std::vector<std::string> given;
  std::optional<std::string> format_name;
  bool has_folder = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      // Help wins over whatever follows it, but a mistake in an earlier word has already returned.
      // The command has no jobs then, so the caller must test help first.
      command.help = true;
      return {command, ""};
    }
    // Only two dashes make an option, so "-x" is taken as a file name. A drawing whose name begins
    // with two dashes can be given as "./--name".
    if (arg.size() < 2 || arg.substr(0, 2) != "--") {
      positional.push_back(arg);
      continue;
    }
    given.push_back(arg);
    if (arg == "--pixels") {
      command.options.pixels = true;
      continue;
    }
    if (arg == "--whole-screen") {
      command.options.whole_screen = true;
      continue;
    }
    if (arg != "--width" && arg != "--speed" && arg != "--to" && arg != "--format") {
      return failure("unknown option " + arg);
    }
    if (i + 1 >= args.size()) return failure(arg + " needs a value");
    // Moving i on keeps the value from being read as a word of its own, even when it begins with
    // dashes. An option given twice keeps its last value.
    const std::string& value = args[++i];
    if (arg == "--width") {
      const std::optional<int> width = number<int>(value);
      if (!width || *width < ExportOptions::kMinWidth || *width > ExportOptions::kMaxWidth) {
        return failure("--width takes a whole number of pixels from " +
                       std::to_string(ExportOptions::kMinWidth) + " to " +
                       std::to_string(ExportOptions::kMaxWidth));
      }
      command.options.width = *width;
    } else if (arg == "--speed") {
      const std::optional<double> speed = number<double>(value);
      // from_chars accepts "nan" and "inf". NaN compares false with both limits, so without
      // isfinite it would pass the range test.
      if (!speed || !std::isfinite(*speed) || *speed < ExportOptions::kMinSpeed ||
          *speed > ExportOptions::kMaxSpeed) {
        return failure("--speed takes a number from 0.01 to 10000, such as 2 or 0.5");
      }
      command.options.speed = *speed;
    } else if (arg == "--to") {
      if (value.empty()) return failure("--to needs a folder");
      command.folder = value;
      has_folder = true;
    } else {
      // Judged after the loop, because whether --format is allowed at all depends on a --to that
      // may still come.
      format_name = lower(value);
    }
  }

  if (has_folder) {
    if (positional.empty()) return failure("no drawing to export");
    const std::string extension = "." + format_name.value_or("png");
    const std::optional<Format> format = format_for(extension);
    if (!format)
      return failure("unknown format " + format_name.value_or("") + " (png, gif, wav, flac or ogg)");
    // Only the stem of each drawing is kept, so a/x.dwg and b/x.dwg would both become
    // FOLDER/x.png, the second replacing the first. The whole command is refused before any
    // drawing is exported.
    std::set<std::string> outs;
    for (const std::string& drawing : positional) {
      const std::string out = (fs::path(command.folder) / fs::path(drawing).stem()).string() + extension;
      if (!outs.insert(out).second) return failure("two drawings would both be exported to " + out);
      command.jobs.push_back({drawing, out, *format, extension});
    }
  } else {
    if (format_name)
      return failure("--format goes with --to FOLDER; otherwise OUT's extension names the format");
    if (positional.size() != 2)
      return failure("give one DRAWING and one OUT file, or DRAWING... --to FOLDER");
    // The extension runs from the last dot: "a.b.gif" gives ".gif", while a file called just
    // ".png" has none and is refused.
    const std::string extension = fs::path(positional[1]).extension().string();
    const std::optional<Format> format = format_for(extension);
    if (!format) {
      return failure(positional[1] + ": unknown file type " +
                     (extension.empty() ? "(no extension)" : extension) +
                     " (.png, .gif, .wav, .flac or .ogg)");
    }
    command.jobs.push_back({positional[0], positional[1], *format, extension});
  }
  // Either form has added at least one job by now, and all jobs of a command share one format, so
  // the first speaks for the rest.
  if (const auto wrong = option_not_for(command.jobs.front().format, command.options, given))
    return failure(*wrong);
  return {command, ""};
}

// The view is of a string literal, so it stays valid for the whole run. The width and speed
// figures are written out by hand: change them along with ExportOptions.
std::string_view export_usage() {
  return "Usage: doodlux export DRAWING OUT [options]\n"
         "       doodlux export DRAWING... --to FOLDER [--format png|gif|wav|flac|ogg] [options]\n"
         "\n"
         "Replays a drawing file as the program does and writes what it shows or sounds. OUT's\n"
         "extension picks the format:\n"
         "  .png                 the picture once the replay has ended\n"
         "  .gif                 the replay as it plays, as a looping animation\n"
         "  .wav, .flac, .ogg    the replay's sound\n"
         "With --to, each DRAWING goes to FOLDER/NAME.FORMAT (PNG unless --format says otherwise).\n"
         "\n"
         "Options for pictures and animations:\n"
         "  --whole-screen   all of the screen with the status row (default: the drawing area)\n"
         "  --width N        the width of the 4:3 picture, in pixels (default 1280)\n"
         "  --pixels         the exact pixels instead (640 wide, 16 colours; the pixels' shape is\n"
         "                   recorded in the PNG for viewers that honour it)\n"
         "Options for animations:\n"
         "  --speed X        play X times faster than the program does, from 0.01 to 10000\n"
         "                   (default 1)\n"
         "\n"
         "A drawing is read only from a regular file, and only as far as a drawing can reach\n"
         "(5000 rows); the rest of a longer file is left out, with a warning.\n"
         "\n"
         "Exit status: 0 when everything was written, 1 when a drawing cannot be read or a file\n"
         "cannot be written, 2 for a mistake in the command line,\n"
         "128+N when signal N (INT, TERM, HUP) ended the export; nothing half-written is left.\n";
}

}  // namespace app_export
