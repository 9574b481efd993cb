#pragma once
// The one seam between the machine model and what runs it: a real window, or a test.
//
// The machine model (screen, speaker, keyboard, mouse, clock, files) is ordinary code shared by
// every host. A host only tells the time, waits, delivers input events into the machine, shows
// the framebuffer and plays the tones it is told about.
//
// Every wait of the program goes through wait_until or wait_for_input; a host never lets the
// program spin a core. A real host sleeps (pumping events and presenting a changed frame at most
// once per display frame); the headless host advances a virtual clock instead.
#include <limits>
#include <string>

namespace platform {

class Machine;

// One sound segment as the speaker started it. freq_hz >= 32000 is silence; tune rests are 0.
struct Tone {
  double start_s = 0;  // host time at which it starts
  double freq_hz = 0;
  double duration_s = 0;
};

class Host {
 public:
  static constexpr double kForever = std::numeric_limits<double>::infinity();

  virtual ~Host() = default;

  // Seconds since the host started, monotonic. Never goes backwards.
  virtual double now_s() const = 0;

  // Local time of day, in seconds since midnight, at host time 0. The clock derives the time of
  // day from it and now_s().
  virtual double start_time_of_day_s() const = 0;

  // Delivers whatever input is due now into the machine (keys, repeats, mouse), without waiting.
  virtual void poll() = 0;

  // Returns when now_s() >= t_s, delivering due input meanwhile. Never returns early.
  virtual void wait_until(double t_s) = 0;

  // Returns as soon as input is waiting (a key in the keyboard buffer, or a change of the mouse
  // since the call began) or when now_s() >= t_s, whichever comes first. t_s may be kForever.
  // Returns at once when a key is already waiting.
  virtual void wait_for_input(double t_s) = 0;

  // A tone has been started by the speaker. Called in order of start time.
  virtual void sound(const Tone& tone) = 0;

  // How far behind the program the host's sound plays: a tone announced up to this late still
  // plays at its start. 0 for a host whose waits are never late.
  virtual double sound_lag_s() const { return 0; }

  // Something the user must learn even though the program is about to end: a window host shows
  // it where a window user sees it, and returns once it has been seen. Others need not (the entry
  // point repeats the program's last message on stderr).
  virtual void alert(const std::string& /*message*/) {}

  // Set once by the Machine that this host runs.
  void attach(Machine& machine) { machine_ = &machine; }

 protected:
  Machine& machine() const { return *machine_; }
  bool attached() const { return machine_ != nullptr; }

 private:
  Machine* machine_ = nullptr;
};

}  // namespace platform
