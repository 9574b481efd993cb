#pragma once
// Carries the speaker's tones from the program's thread to the audio device's thread and renders
// them at the right host time.
//
// The device asks for samples whenever its buffer runs low. Each buffer is rendered for a stretch
// of host time that trails the moment of the request by a small lag, so a tone that the program
// started just before the request (its start time slightly in the past) is still played from its
// first sample. The stretch follows on from the previous one for continuous sound; when the
// device's pace has drifted more than half the lag from the host clock, it is set back on time.
#include <mutex>
#include <vector>

#include "platform/audio/square_synth.h"
#include "platform/host.h"

namespace platform::audio {

class ToneStream {
 public:
  // buffer_frames: the device's buffer size; the lag covers two buffers and a little more.
  ToneStream(int sample_rate, int buffer_frames);

  // From the program's thread.
  void add(const Tone& tone);

  // From the device's thread: `frames` samples for the request made at host time now_s.
  void render(double now_s, float* out, int frames);

  double lag_s() const { return lag_s_; }

 private:
  std::mutex mutex_;
  std::vector<Tone> incoming_;  // guarded by mutex_
  SquareSynth synth_;
  double lag_s_;
  double next_s_ = 0;  // host time of the next sample to render
  bool started_ = false;
};

}  // namespace platform::audio
