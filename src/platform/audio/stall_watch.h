#pragma once
// Tells whether an audio device has run dry: a request that came more than two buffers after the
// one before. A device keeps about one buffer at the sound server, so by then the server had
// nothing left to play. A device just opened waits a while before it keeps a pace (its first
// requests come in a burst, then it waits for its server): that wait is no stall.
#include <atomic>
#include <cstdint>

namespace platform::audio {

class StallWatch {
 public:
  StallWatch(int sample_rate, int buffer_frames);

  // From the device's thread: it asked at host time now_s for `frames` samples.
  void asked(double now_s, int frames);

  // From any thread: whether a request came that late since the device opened.
  bool stalled() const { return stalled_.load(std::memory_order_relaxed); }

 private:
  double rate_;
  double longest_gap_s_;       // two buffers
  std::int64_t settled_from_;  // the first sample asked for after the device's first moments
  std::int64_t asked_ = 0;     // samples asked for so far
  double last_asked_s_ = 0;
  std::atomic<bool> stalled_ = false;
};

}  // namespace platform::audio
