#pragma once
// Carries the speaker's tones from the program's thread to the audio device's thread, places them
// on the device's sample count (TonePlacement) and renders them.
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

#include "platform/audio/square_synth.h"
#include "platform/audio/tone_placement.h"
#include "platform/host/host.h"

namespace platform::audio {

class ToneStream {
 public:
  // buffer_frames: the device's buffer size. The lag covers two buffers and a little more: a tone
  // started just after one request is placed at the next, a buffer later at most.
  ToneStream(int sample_rate, int buffer_frames,
             TonePlacement::LateJoins late_joins = TonePlacement::LateJoins::keep_gaps);

  // From the program's thread.
  void add(const Tone& tone);

  // From the device's thread: `frames` samples for the request made at host time now_s.
  void render(double now_s, float* out, int frames);
  // From the device's thread: `frames` samples the device passed over without asking (it played
  // nothing meanwhile).
  void skip(std::int64_t frames);

  double lag_s() const { return placement_.lag_s(); }
  // The lag of a stream for a device of that rate and buffer size.
  static double lag_s(int sample_rate, int buffer_frames);

 private:
  std::mutex mutex_;
  std::vector<Tone> incoming_;  // guarded by mutex_
  std::deque<Tone> waiting_;    // taken in, not yet due
  TonePlacement placement_;
  SquareSynth synth_;
  std::int64_t rendered_ = 0;  // samples the device has asked for
};

}  // namespace platform::audio
