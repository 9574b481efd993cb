#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

namespace platform::sdl {
namespace {
// Closing after this much silence keeps the device open through a run of actions a person makes,
// and closed while they look at the drawing.
constexpr double kCloseAfterSeconds = 1.5;
// The sound server holds about a buffer beyond the stream's lag of two.
constexpr double kPlayedOutLags = 3;
}  // namespace

void SdlAudio::open() {
  device_ = AudioDevice::open(clock_, frames_);
  if (device_) lag_s_ = device_->lag_s();
}

SdlAudio::SdlAudio(const HostClock& clock) : clock_(clock) {
  // The device's thread asks for real-time scheduling rather than only a high priority: it gets it
  // through RTKit, where that runs, for a normal user too, and else keeps the usual priority.
  SDL_SetHint(SDL_HINT_THREAD_FORCE_REALTIME_TIME_CRITICAL, "1");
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
  if (!device_) return;
  // Past the last tone and the device's lag, so that the tone has played out.
  const bool played_out = now_s >= quiet_from_s_ + kPlayedOutLags * lag_s_;
  if (device_->stalled() && device_->frames() < AudioDevice::kMostFrames && played_out) {
    frames_ = std::min(2 * device_->frames(), AudioDevice::kMostFrames);
  } else if (now_s < quiet_from_s_ + kCloseAfterSeconds) {
    return;
  }
  closer_.close(std::move(device_));
}

}  // namespace platform::sdl
