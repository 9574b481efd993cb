#include "platform/sdl/sdl_audio.h"

#include <cstdio>

namespace platform::sdl {
namespace {
// A small buffer keeps the sound within a few hundredths of a second of the program.
constexpr int kWantedRate = 48000;
constexpr Uint16 kWantedFrames = 256;
}  // namespace

SdlAudio::SdlAudio(const HostClock& clock) : clock_(clock) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "doodlux: no audio (%s); running without sound\n", SDL_GetError());
    return;
  }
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
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  stream_ = std::make_unique<ToneStream>(obtained.freq, obtained.samples);
  SDL_PauseAudioDevice(device_, 0);
}

SdlAudio::~SdlAudio() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);  // stops the device's thread before the stream goes
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::play(const Tone& tone) {
  if (stream_) stream_->add(tone);
}

void SDLCALL SdlAudio::fill(void* self, Uint8* bytes, int length) {
  auto& audio = *static_cast<SdlAudio*>(self);
  audio.stream_->render(audio.clock_.now_s(), reinterpret_cast<float*>(bytes),
                        length / static_cast<int>(sizeof(float)));
}

}  // namespace platform::sdl
