#include "platform/sdl/sdl_host.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/errors.h"
#include "platform/machine.h"
#include "platform/sdl/desktop_identity.h"
#include "platform/sdl/display_loss.h"
#include "platform/sdl/host_clock.h"
#include "platform/sdl/input_router.h"
#include "platform/sdl/quiet_libraries.h"
#include "platform/sdl/screenshot.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/stop_signals.h"

namespace platform::sdl {
namespace {

// A sleep with nothing else to wake for still ends this soon, so a signal is seen promptly.
constexpr double kLongestSleepSeconds = 0.25;
// How long the title tells where a screenshot went.
constexpr double kTitleNoticeSeconds = 4;
// How long a last message waits to be seen before the program ends anyway.
constexpr double kAlertSeconds = 120;

// SDL's video for the life of the host. SDL's own signal handlers stay out: ours tell a signal
// from a close request.
struct SdlVideo {
  SdlVideo() {
    SDL_SetMainReady();
    quiet_libraries();
    tell_desktop_who_we_are();
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    // The window shows only what changed; the desktop's own window buffer does that best.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) throw NoDisplay(SDL_GetError());
    // SDL falls back on drivers that show nothing when it finds no display: that is no display.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if (driver == "offscreen" || driver == "dummy") {
      SDL_Quit();
      throw NoDisplay("no display");
    }
  }
  ~SdlVideo() { SDL_Quit(); }
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;
};

SdlWindow open_window(bool full_screen) {
  try {
    return SdlWindow(full_screen);
  } catch (const std::runtime_error& failure) {
    throw NoDisplay(failure.what());
  }
}

bool needs_repaint(Uint8 window_event) {
  return window_event == SDL_WINDOWEVENT_SHOWN || window_event == SDL_WINDOWEVENT_EXPOSED ||
         window_event == SDL_WINDOWEVENT_SIZE_CHANGED || window_event == SDL_WINDOWEVENT_RESTORED;
}

}  // namespace

struct SdlHost::Parts {
  explicit Parts(const WindowOptions& options)
      : window(open_window(options.full_screen)), audio(clock), pacer(window.frame_s()) {
    SDL_StartTextInput();
  }

  HostClock clock;  // first: host time 0 is before the window and the audio device are opened
  StopSignals signals;
  SdlVideo video;
  SdlWindow window;
  SdlAudio audio;
  InputRouter input;
  picture::FramePacer pacer;
  std::optional<DisplayLossWatch> display_loss;
};

SdlHost::SdlHost(WindowOptions options)
    : parts_(std::make_unique<Parts>(options)),
      start_time_of_day_s_(local_time_of_day_s() - parts_->clock.now_s()),
      record_tones_(options.record_tones) {}

SdlHost::~SdlHost() = default;

void SdlHost::configure(Machine& machine) const { machine.mouse.set_present(true); }

double SdlHost::now_s() const { return parts_->clock.now_s(); }

double SdlHost::start_time_of_day_s() const { return start_time_of_day_s_; }

void SdlHost::poll() {
  Machine& the_machine = machine();
  Parts& parts = *parts_;
  const double now = now_s();
  bool closed = false;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    switch (event.type) {
      case SDL_QUIT:
        switch (close_requests_.request(now)) {
          case CloseRequests::Meaning::TypeEscape: the_machine.keyboard.push_close_request(); break;
          case CloseRequests::Meaning::SameRequest: break;
          case CloseRequests::Meaning::EndNow: closed = true; break;
        }
        break;
      case SDL_WINDOWEVENT:
        if (needs_repaint(event.window.event)) parts.pacer.repaint();
        break;
      case SDL_DROPFILE:
        // Refused (the program busy) with a notice the program's document tells.
        the_machine.document.drop(event.drop.file);
        SDL_free(event.drop.file);
        break;
      default:
        switch (parts.input.handle(event, the_machine, parts.window.picture_in_window(), now)) {
          case InputRouter::Outcome::Handled: break;
          case InputRouter::Outcome::ToggleFullScreen: parts.window.toggle_full_screen(); break;
          case InputRouter::Outcome::Screenshot: take_screenshot(now); break;
        }
        break;
    }
  }
  show_document(now);
  parts.window.update_title(now);
  if (const int signal = parts.signals.received(); signal != 0) {
    throw ForcedStop("stopped by a signal", 128 + signal);
  }
  if (closed) throw ForcedStop("the window was closed");
  the_machine.keyboard.advance(now);
  parts.audio.rest(now);
  const std::uint64_t changes = the_machine.screen.change_count();
  if (parts.pacer.due(changes, now)) {
    parts.window.present(the_machine.screen, parts.pacer.repainting());
    parts.pacer.presented(changes, now, now_s());
  }
}

void SdlHost::show_document(double now_s) {
  WindowDocument& document = machine().document;
  if (document.name_changes() != document_name_changes_) {
    document_name_changes_ = document.name_changes();
    parts_->window.name_document(document.document_name());
  }
  if (const auto notice = document.take_notice())
    parts_->window.show_in_title("DOODLUX - " + *notice, now_s, kTitleNoticeSeconds);
}

void SdlHost::take_screenshot(double now_s) {
  const Machine& the_machine = machine();
  try {
    const std::string name = save_screenshot(the_machine.screen, the_machine.files.folder());
    parts_->window.show_in_title(screenshot_title(name), now_s, kTitleNoticeSeconds);
  } catch (const FileError& error) {
    parts_->window.show_in_title(screenshot_failed_title(error.what()), now_s, kTitleNoticeSeconds);
  }
}

void SdlHost::sleep_until(double deadline_s) {
  const double now = now_s();
  double wake = std::min(deadline_s, now + kLongestSleepSeconds);
  if (const auto repeat = machine().keyboard.next_repeat_s()) wake = std::min(wake, *repeat);
  if (const auto frame = parts_->pacer.next_due_s()) wake = std::min(wake, *frame);
  const int milliseconds = std::max(1, static_cast<int>(std::ceil((wake - now) * 1000)));
  SDL_WaitEventTimeout(nullptr, milliseconds);
}

void SdlHost::sound(const Tone& tone) {
  parts_->audio.play(tone);
  if (record_tones_) recorded_tones_.push_back(tone);
}

double SdlHost::sound_lag_s() const { return parts_->audio.lag_s(); }

void SdlHost::on_display_lost(std::function<int()> lost) {
  parts_->display_loss.emplace(parts_->window.handle(), std::move(lost));
}

void SdlHost::alert(const std::string& message) {
  // In the window itself: SDL's message box runs in a forked copy of this threaded process,
  // which was seen to hang for good, so that the program never ended.
  parts_->display_loss.reset();
  Screen& screen = machine().screen;
  screen.set_text_mode();
  screen.set_text_colours(15, 0);
  screen.clear();
  constexpr std::size_t kWidth = kTextColumns - 4;
  int row = 3;
  for (std::size_t at = 0; at < message.size() && row < kTextRows - 4; at += kWidth) {
    screen.locate(row++, 3);
    screen.print(std::string_view(message).substr(at, kWidth));
  }
  screen.locate(row + 2, 3);
  screen.print("Press any key to close.");
  parts_->window.show_in_title("DOODLUX - the drawing could not be kept", now_s(), kAlertSeconds);
  parts_->window.present(screen, true);
  const double until = now_s() + kAlertSeconds;
  for (SDL_Event event; now_s() < until;) {
    if (SDL_WaitEventTimeout(&event, 250) == 0) continue;
    if (event.type == SDL_KEYDOWN || event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_QUIT) return;
    if (event.type == SDL_WINDOWEVENT && needs_repaint(event.window.event))
      parts_->window.present(screen, true);
  }
}

const PresentStats& SdlHost::present_stats() const { return parts_->pacer.stats(); }

}  // namespace platform::sdl
