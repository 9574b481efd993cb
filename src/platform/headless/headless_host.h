#pragma once
// The host for tests and batch runs: a virtual clock, scripted input and a record of every tone.
//
// Waits never sleep: they move the virtual clock on. Script steps are delivered as their time comes
// (see script.h). When the program waits for input after the script is used up, or when the
// virtual clock passes the time limit, the wait throws HostStop: the run is over and the caller
// reads the screen, the tones and the files.
#include <string>
#include <vector>

#include "platform/headless/script.h"
#include "platform/host.h"

namespace platform::headless {

struct HeadlessOptions {
  double start_time_of_day_s = 10 * 3600;  // 10:00:00
  bool mouse = false;                      // a three-button mouse is present
  bool palette_control = true;
  bool graphics = true;
  bool keyboard_programmable = true;
  double time_limit_s = 4 * 3600;          // virtual seconds before the run is stopped
};

class HeadlessHost : public Host {
 public:
  HeadlessHost(Script script, HeadlessOptions options = {});

  // Applies the options to the machine (call after constructing the Machine).
  void configure(Machine& machine) const;

  double now_s() const override;
  double start_time_of_day_s() const override;
  void poll() override;
  void wait_until(double t_s) override;
  void wait_for_input(double t_s) override;
  void sound(const Tone& tone) override;

  // Every tone started so far, in order.
  const std::vector<Tone>& tones() const;
  // True once the script has been used up.
  bool script_done() const;

 private:
  // Implementation state chosen by the host's implementation.
};

// Writes the screen as it is shown (through the palette) as a 640x350 RGB PNG. Throws
// std::runtime_error when the file cannot be written.
void write_screen_png(const Screen& screen, const std::string& path);
// The text grid as 25 lines of 80 characters, each ending in '\n'.
std::string text_grid(const Screen& screen);
// The tones, one line each: start<TAB>frequency<TAB>duration, seconds and Hz in plain decimals.
std::string tone_log(const std::vector<Tone>& tones);

}  // namespace platform::headless
