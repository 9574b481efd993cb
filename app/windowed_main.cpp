// The program in a window for a person; without a display, the program's own refusal.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>

#include "drawing_argument.h"
#include "entry_points.h"
#include "platform/errors.h"
#include "platform/files/state_folder.h"
#include "platform/headless/headless_host.h"
#include "platform/machine.h"
#include "platform/sdl/drawings_folder.h"
#include "platform/sdl/installed_data.h"
#include "platform/sdl/sdl_host.h"
#include "run_program.h"

namespace {

// With no display the program finds no graphics adapter: it says so in its own words on stderr
// and exits non-zero. Run on the headless host, its closing pause costs no real time.
int run_without_display() {
  platform::headless::HeadlessOptions options;
  options.graphics = false;
  platform::headless::HeadlessHost host({}, options);
  platform::Machine machine(host, std::filesystem::current_path());
  host.configure(machine);
  try {
    return run_program(machine);
  } catch (const platform::HostStop&) {
    return EXIT_FAILURE;
  }
}

// For the speed measurements: how the frames went, written where DOODLUX_FRAME_STATS names.
void write_frame_stats(const platform::picture::PresentStats& stats) {
  const char* path = std::getenv("DOODLUX_FRAME_STATS");
  if (path == nullptr || *path == '\0') return;
  std::ofstream out(path);
  out << "frame_s " << stats.frame_s << "\nframes " << stats.frames << "\nrepaints " << stats.repaints
      << "\nunchanged_frames " << stats.unchanged_frames << "\nfirst_frame_s " << stats.first_frame_s
      << "\nlongest_wait_s " << stats.longest_wait_s << "\nlongest_repaint_s " << stats.longest_repaint_s
      << "\n";
}

// For the sound measurements: the tones the program played, written where DOODLUX_TONE_LOG names,
// in the headless run's format.
const char* tone_log_path() {
  const char* path = std::getenv("DOODLUX_TONE_LOG");
  return path != nullptr && *path != '\0' ? path : nullptr;
}

}  // namespace

int run_windowed(int argc, char** argv) {
  platform::sdl::WindowOptions options;
  std::optional<std::filesystem::path> given_folder;
  std::optional<std::string> drawing;
  options.record_tones = tone_log_path() != nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--fullscreen") == 0) {
      options.full_screen = true;
    } else if (std::strcmp(argv[i], "--dir") == 0) {
      if (i + 1 == argc) {
        std::fprintf(stderr, "doodlux: option '--dir' needs a folder\n");
        return 2;
      }
      given_folder = argv[++i];
    } else if (argv[i][0] != '-' && !drawing) {
      drawing = argv[i];
    } else {
      std::fprintf(stderr, "doodlux: unknown option '%s'\nTry 'doodlux --help' for more information.\n",
                   argv[i]);
      return 2;
    }
  }
  // A folder that cannot serve is reported before any window opens; one to make is made only once
  // the window is there.
  platform::sdl::DrawingsFolder folder;
  try {
    folder = platform::sdl::choose_drawings_folder(given_folder, std::getenv("HOME"));
  } catch (const platform::sdl::FolderError& failure) {
    std::fprintf(stderr, "doodlux: %s\n", failure.what());
    return 2;
  }
  // Said before any window opens; the title then plays as without a drawing.
  std::optional<core::DrawingSource> open;
  if (drawing) {
    auto argument = drawing_argument(*drawing);
    if (const auto* error = std::get_if<DrawingArgumentError>(&argument)) {
      std::fprintf(stderr, "doodlux: %s\n", error->why.c_str());
    } else {
      open = std::get<core::DrawingSource>(std::move(argument));
    }
  }
  std::optional<platform::sdl::SdlHost> host;
  try {
    host.emplace(options);
  } catch (const platform::sdl::NoDisplay& failure) {
    std::fprintf(stderr, "doodlux: cannot open a window (%s)\n", failure.what());
    return run_without_display();
  }
  try {
    platform::sdl::prepare_drawings_folder(folder, platform::sdl::installed_title_drawing(), std::cerr);
  } catch (const platform::sdl::FolderError& failure) {
    std::fprintf(stderr, "doodlux: %s\n", failure.what());
    return EXIT_FAILURE;
  }
  platform::Machine machine(*host, folder.path);
  machine.state_folder = platform::state_folder(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
  host->configure(machine);
  int status = 0;
  try {
    status = run_program(machine, [&host, &open](core::Program& program) {
      if (open) {
        if (const auto why = program.OpenAtStartup(*open))
          std::fprintf(stderr, "doodlux: %s\n", why->c_str());
      }
      host->on_display_lost([&program] {
        const int lost_status = program.KeepBeforeAbruptEnd(platform::sdl::kDisplayLostStatus);
        std::fprintf(stderr, "doodlux: the display was lost\n");
        repeat_exit_message(program);
        return lost_status;
      });
    });
  } catch (const platform::HostStop& stop) {
    status = stop.exit_status;
  }
  write_frame_stats(host->present_stats());
  if (options.record_tones)
    std::ofstream(tone_log_path()) << platform::headless::tone_log(host->recorded_tones());
  return status;
}
