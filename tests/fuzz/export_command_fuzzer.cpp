// The bytes are the arguments of `doodlux export`, separated by NUL bytes. Whatever the command
// line, parsing it never fails badly, and what it accepts is within what the writers can do: an
// animation at the accepted speed and width, over the longest replay an export runs, keeps its
// times in range (checked by the sanitizers as it is made).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "export/export_command.h"
#include "export/export_outputs.h"
#include "platform/screen/screen.h"

namespace {

std::vector<std::string> ArgumentsOf(std::string_view bytes) {
  std::vector<std::string> args;
  for (std::size_t start = 0; start <= bytes.size();) {
    const std::size_t end = std::min(bytes.find('\0', start), bytes.size());
    args.emplace_back(bytes.substr(start, end - start));
    start = end + 1;
  }
  return args;
}

void Check(bool holds) {
  if (!holds) std::abort();
}

void CheckAccepted(const app_export::ExportCommand& command) {
  using app_export::ExportOptions;
  if (command.help) return;
  Check(!command.jobs.empty());
  const ExportOptions& options = command.options;
  Check(options.speed >= ExportOptions::kMinSpeed && options.speed <= ExportOptions::kMaxSpeed);
  Check(options.width >= ExportOptions::kMinWidth && options.width <= ExportOptions::kMaxWidth);
  for (const app_export::ExportJob& job : command.jobs) {
    Check(!job.out.empty());
    Check(job.format == command.jobs.front().format);
    if (!command.folder.empty()) Check(job.out.starts_with(command.folder));
  }
  if (command.jobs.front().format != app_export::Format::Gif) return;
  // The longest replay an export runs is a day; the picture changes at its start and its end.
  constexpr double kLongestReplay_s = 24 * 3600;
  static platform::Screen screen;
  screen.set_graphics_mode();
  app_export::AnimationRecorder animation(options, [](std::string_view) {});
  animation.time_passes(0, kLongestReplay_s / 2, screen);
  screen.set_pixel(10, 10, 15);
  animation.time_passes(kLongestReplay_s / 2, kLongestReplay_s, screen);
  animation.finish(kLongestReplay_s, screen);
  screen.set_pixel(10, 10, 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> args =
      ArgumentsOf(std::string_view(reinterpret_cast<const char*>(data), size));
  const app_export::ParsedExport parsed = app_export::parse_export_command(args);
  if (parsed.command) {
    CheckAccepted(*parsed.command);
  } else {
    Check(!parsed.error.empty());
  }
  return 0;
}
