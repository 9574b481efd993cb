#pragma once
// The host for a person: a real window, the audio device, the keyboard and the mouse, on the
// real clock.
//
// Waits sleep until input arrives, the next key repeat is due, a changed frame is due on the
// window or the time is up; the program never spins a core. A changed screen is shown at most
// once per display frame, and only when something changed.
//
// Closing the window types ESC, so the program asks its own questions; a second close request
// (half a second or more after the first, see close_requests.h), SIGINT, SIGTERM or SIGHUP ends
// the run: the next wait or poll throws ForcedStop (status 0 after closing, 128 + the signal's
// number after a signal).
//
// PrintScreen saves the screen as shown into the drawings folder (see screenshot.h) and says so in
// the window's title for a few seconds; the program never sees that key.
//
// The title names the drawing's file and shows the program's notices for a few seconds (see
// window_document.h); a file dropped onto the window goes to the program, or is refused with a
// notice while it is busy.
//
// No SDL types here: the rest of the program builds without them.
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/host/close_requests.h"
#include "platform/host/real_time_host.h"
#include "platform/picture/frame_pacer.h"

namespace platform::sdl {

using picture::PresentStats;

// There is no display to open a window on.
struct NoDisplay : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The status the process ends with when its display is lost (see on_display_lost).
inline constexpr int kDisplayLostStatus = 4;

struct WindowOptions {
  bool full_screen = false;
  bool record_tones = false;  // keep every tone played, for the sound measurements
};

class SdlHost : public RealTimeHost {
 public:
  // Opens the window and the audio device. Throws NoDisplay when no window can be opened.
  explicit SdlHost(WindowOptions options = {});
  ~SdlHost() override;
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  // Tells the machine what it has (a mouse); call after constructing the Machine.
  void configure(Machine& machine) const;

  double now_s() const override;
  double start_time_of_day_s() const override;
  void poll() override;
  void sound(const Tone& tone) override;
  double sound_lag_s() const override;
  // Shows the message in the window (not SDL's message box: it forks this threaded process, and the
  // copy was seen to hang), titled so, until a key, a click or a close request comes
  // (two minutes at most).
  void alert(const std::string& message) override;

  // When the display is lost (the window destroyed by another client, the X connection broken),
  // nothing can be shown or asked any more and X would end the process: `lost` is called instead,
  // from inside whatever call noticed it, and the process ends with the status it returns.
  void on_display_lost(std::function<int()> lost);

  const PresentStats& present_stats() const;
  // Every tone played so far, when the options asked for them.
  const std::vector<Tone>& recorded_tones() const { return recorded_tones_; }

 private:
  struct Parts;
  void sleep_until(double deadline_s) override;
  // PrintScreen: saves the screen into the drawings folder and says so in the title.
  void take_screenshot(double now_s);
  // The drawing's name and the program's notices, in the title.
  void show_document(double now_s);

  std::unique_ptr<Parts> parts_;
  double start_time_of_day_s_;
  CloseRequests close_requests_;
  bool record_tones_;
  std::uint64_t document_name_changes_ = 0;
  std::vector<Tone> recorded_tones_;
};

}  // namespace platform::sdl
