#pragma once
// An open audio device playing a tone stream: open from construction to destruction. Its callback
// uses only what the device owns, so the device can be closed on any thread.
#include <SDL.h>

#include <memory>

#include "platform/audio/stall_watch.h"
#include "platform/audio/tone_stream.h"
#include "platform/host/host.h"
#include "platform/sdl/host_clock.h"

namespace platform::sdl {

class AudioDevice {
 public:
  static constexpr int kWantedRate = 48000;
  // Smaller buffers run dry on a busy machine, larger ones delay every sound: the tone stream lags
  // by two buffers (docs/sound-timing.md).
  static constexpr int kWantedFrames = 1024;

  // The default device, playing; null, with a note on stderr, when there is none.
  static std::unique_ptr<AudioDevice> open(const HostClock& clock);

  // Closes the device; SDL stops its thread first, so no callback outlives the stream. On a sound
  // server this takes several display frames.
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  void add(const Tone& tone) { stream_->add(tone); }
  double lag_s() const { return stream_->lag_s(); }
  // Whether the device has run dry since it opened (stall_watch.h).
  bool stalled() const { return watch_->stalled(); }

 private:
  explicit AudioDevice(const HostClock& clock) : clock_(clock) {}
  static void SDLCALL fill(void* self, Uint8* bytes, int length);

  const HostClock& clock_;
  SDL_AudioDeviceID id_ = 0;
  std::unique_ptr<audio::ToneStream> stream_;  // made for the rate and buffer the device took
  std::unique_ptr<audio::StallWatch> watch_;   // likewise
};

}  // namespace platform::sdl
