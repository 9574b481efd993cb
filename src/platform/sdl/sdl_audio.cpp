#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

namespace platform::sdl {
namespace {
// Closing after this much silence keeps the device open through a run of actions a person makes,
// and closed while they look at the drawing.
constexpr double kCloseAfterSeconds = 1.5;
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
  if (device_ && now_s >= quiet_from_s_ + kCloseAfterSeconds) closer_.close(std::move(device_));
}

}  // namespace platform::sdl
