#pragma once
// The window's host time: seconds on the steady clock since the host started, readable from any
// thread (the audio device's too).
#include <chrono>

namespace platform::sdl {

class HostClock {
 public:
  double now_s() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace platform::sdl
