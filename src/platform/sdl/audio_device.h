#pragma once
// An open audio device playing a tone stream: open from construction to destruction. Its callback
// uses only what the device owns, so the device can be closed on any thread.
#include <SDL.h>

#include <atomic>
#include <memory>

#include "platform/audio/tone_stream.h"
#include "platform/host/host.h"
#include "platform/sdl/host_clock.h"

namespace platform::sdl {

class AudioDevice {
 public:
  static constexpr int kWantedRate = 48000;
  // Measured on a sound server on a busy machine (bench/window/measure.sh): with 256 frames the
  // device ran dry about 15 times a minute; with 1024, twice in four minutes, for 5 ms. A larger
  // buffer delays every sound: the tone stream lags by two buffers (about 45 ms with 1024), so a
  // larger one is taken only after a device has stalled (stalled()), up to the most.
  static constexpr int kWantedFrames = 1024;
  static constexpr int kMostFrames = 4096;

  // The default device, playing, with buffers of about `frames`; null, with a note on stderr, when
  // there is none.
  static std::unique_ptr<AudioDevice> open(const HostClock& clock, int frames);

  // Closes the device; SDL stops its thread first, so no callback outlives the stream. On a sound
  // server this takes about 45 ms.
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  void add(const Tone& tone) { stream_->add(tone); }
  double lag_s() const { return stream_->lag_s(); }
  int frames() const { return frames_; }
  // Whether the device, past its first moments, has asked for a buffer so late that it may have
  // run dry (its thread kept from running on a busy machine).
  bool stalled() const { return stalled_.load(std::memory_order_relaxed); }

 private:
  explicit AudioDevice(const HostClock& clock) : clock_(clock) {}
  static void SDLCALL fill(void* self, Uint8* bytes, int length);

  const HostClock& clock_;
  SDL_AudioDeviceID id_ = 0;
  int rate_ = 0;
  int frames_ = 0;
  double opened_s_ = 0;
  double last_fill_s_ = -1;  // of the device's thread only
  std::atomic<bool> stalled_{false};
  std::unique_ptr<audio::ToneStream> stream_;  // made for the rate and buffer the device took
};

}  // namespace platform::sdl
