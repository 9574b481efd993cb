#pragma once
// The audio device that plays the speaker's tones. Without a device the program runs silently,
// and says so once on stderr.
#include <SDL.h>

#include <memory>

#include "platform/audio/tone_stream.h"
#include "platform/host.h"
#include "platform/sdl/host_clock.h"

namespace platform::sdl {

using audio::ToneStream;

class SdlAudio {
 public:
  explicit SdlAudio(const HostClock& clock);
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void play(const Tone& tone);

 private:
  static void SDLCALL fill(void* self, Uint8* bytes, int length);

  const HostClock& clock_;
  std::unique_ptr<ToneStream> stream_;  // none while silent
  SDL_AudioDeviceID device_ = 0;
};

}  // namespace platform::sdl
