#pragma once
// SIGINT, SIGTERM and SIGHUP (logging out) while the window runs: the handler only notes the signal; the host
// turns it into HostStop at its next wait or poll, so the program ends through its normal unwinding.
namespace platform::sdl {

class StopSignals {
 public:
  // Installs the handlers; the previous ones come back when this is destroyed.
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // The signal number received, 0 when none.
  int received() const;
};

}  // namespace platform::sdl
