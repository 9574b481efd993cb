#include "platform/sdl/sdl_audio.h"

#include <algorithm>
#include <cstdio>

namespace platform::sdl {
namespace {
constexpr int kWantedRate = 48000;
// Measured on a sound server on a busy machine (bench/window/measure.sh): with 256 frames the
// device ran dry about 15 times a minute; with 1024, twice in four minutes, for 5 ms. A larger
// buffer delays every sound: the tone stream lags by two buffers (about 45 ms with 1024).
constexpr Uint16 kWantedFrames = 1024;
// Closing after this much silence keeps the device open through a run of actions a person makes,
// and closed while they look at the drawing.
constexpr double kCloseAfterSeconds = 1.5;
}  // namespace

SdlAudio::SdlAudio(const HostClock& clock) : clock_(clock) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "doodlux: no audio (%s); running without sound\n", SDL_GetError());
    silent_ = true;
    return;
  }
  if (!open()) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    silent_ = true;
  }
  quiet_from_s_ = clock_.now_s();
}

SdlAudio::~SdlAudio() {
  if (silent_) return;
  close();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::open() {
  SDL_AudioSpec wanted{};
  wanted.freq = kWantedRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 1;
  wanted.samples = kWantedFrames;
  wanted.callback = &SdlAudio::fill;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained,
                                SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
  if (device_ == 0) {
    std::fprintf(stderr, "doodlux: no audio device (%s); running without sound\n", SDL_GetError());
    return false;
  }
  stream_ = std::make_unique<ToneStream>(obtained.freq, obtained.samples);
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudio::close() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);  // stops the device's thread before the stream goes
  device_ = 0;
  stream_.reset();
}

void SdlAudio::play(const Tone& tone) {
  if (silent_) return;
  if (device_ == 0 && !open()) {
    silent_ = true;  // the device went away: one note, then silence, as without one
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  stream_->add(tone);
  quiet_from_s_ = std::max(quiet_from_s_, tone.start_s + tone.duration_s);
}

void SdlAudio::rest(double now_s) {
  if (device_ != 0 && now_s >= quiet_from_s_ + kCloseAfterSeconds) close();
}

void SDLCALL SdlAudio::fill(void* self, Uint8* bytes, int length) {
  auto& audio = *static_cast<SdlAudio*>(self);
  audio.stream_->render(audio.clock_.now_s(), reinterpret_cast<float*>(bytes),
                        length / static_cast<int>(sizeof(float)));
}

}  // namespace platform::sdl
