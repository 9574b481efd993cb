#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace platform::sdl {
namespace {
// Closing after this much silence keeps the device open through a run of actions a person makes,
// and closed while they look at the drawing.
constexpr double kCloseAfterSeconds = 1.5;

// Asks the sound server to keep this much sound queued for every device opened from now on,
// where SDL asks it to keep one buffer (21 ms): a device thread that waits longer than that for
// a core leaves the server nothing to play. Every sound comes later by the difference, so only
// after a device has run dry (docs/sound-timing.md). The server's client library takes this from
// the environment only; a value the user set stays.
constexpr const char* kStalledServerBufferMs = "100";
void queue_more_at_the_sound_server() {
  const char* driver = SDL_GetCurrentAudioDriver();
  if (driver != nullptr && std::string_view(driver) == "pulseaudio") {
    ::setenv("PULSE_LATENCY_MSEC", kStalledServerBufferMs, 0);
  }
}
}  // namespace

void SdlAudio::open() {
  device_ = AudioDevice::open(clock_);
  if (device_) lag_s_ = device_->lag_s();
}

SdlAudio::SdlAudio(const HostClock& clock) : clock_(clock) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "doodlux: no audio (%s); running without sound\n", SDL_GetError());
    silent_ = true;
    return;
  }
  open();
  if (!device_) go_silent();
  quiet_from_s_ = clock_.now_s();
}

SdlAudio::~SdlAudio() {
  if (silent_) return;
  closer_.wait();
  device_.reset();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::go_silent() {
  closer_.wait();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  silent_ = true;
}

void SdlAudio::play(const Tone& tone) {
  if (silent_) return;
  if (!device_) {
    closer_.wait();  // mostly long done: the device closed after a moment of silence
    // Only now, with no device and no closing thread left that could read the environment.
    if (ran_dry_) queue_more_at_the_sound_server();
    open();
    if (!device_) {
      go_silent();  // the device went away: one note, then silence, as without one
      return;
    }
  }
  device_->add(tone);
  quiet_from_s_ = std::max(quiet_from_s_, tone.start_s + tone.duration_s);
}

void SdlAudio::rest(double now_s) {
  if (!device_ || now_s < quiet_from_s_ + kCloseAfterSeconds) return;
  ran_dry_ = ran_dry_ || device_->stalled();  // for the openings after this one
  closer_.close(std::move(device_));
}

}  // namespace platform::sdl
