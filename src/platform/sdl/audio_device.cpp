/*
 * Opens the default sound output and answers SDL's requests for samples from a tone stream. The
 * object is made first because the callback needs its address; the stream and the watch follow,
 * sized by what the device granted.
 */
#include "platform/sdl/audio_device.h"

#include <cstdio>

namespace platform::sdl {
std::unique_ptr<AudioDevice> AudioDevice::open(const HostClock& clock) {
  std::unique_ptr<AudioDevice> device(new AudioDevice(clock));
  SDL_AudioSpec wanted{};
  wanted.freq = kWantedRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 1;
  wanted.samples = static_cast<Uint16>(kWantedFrames);
  wanted.callback = &AudioDevice::fill;
  wanted.userdata = device.get();
  SDL_AudioSpec obtained{};
  // Only the rate and the buffer size may differ from the request, so fill() can count on mono
  // floats.
  device->id_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained,
                                    SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
  if (device->id_ == 0) {
    std::fprintf(stderr, "doodlux: no audio device (%s); running without sound\n", SDL_GetError());
    return nullptr;
  }
  device->stream_ = std::make_unique<audio::ToneStream>(obtained.freq, obtained.samples);
  device->watch_ = std::make_unique<audio::StallWatch>(obtained.freq, obtained.samples);
  // The device opens paused. fill() uses both objects made above, so they must exist before this
  // call.
  SDL_PauseAudioDevice(device->id_, 0);
  return device;
}

AudioDevice::~AudioDevice() {
  if (id_ == 0) return;
  SDL_CloseAudioDevice(id_);
}

void SDLCALL AudioDevice::fill(void* self, Uint8* bytes, int length) {
  auto& device = *static_cast<AudioDevice*>(self);
  const double now = device.clock_.now_s();
  // With one channel, one float is one frame: 4096 bytes are 1024 frames.
  const int frames = length / static_cast<int>(sizeof(float));
  device.watch_->asked(now, frames);
  device.stream_->render(now, reinterpret_cast<float*>(bytes), frames);
}

}  // namespace platform::sdl
