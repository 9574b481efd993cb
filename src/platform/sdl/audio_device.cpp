#include "platform/sdl/audio_device.h"

#include <cstdio>

namespace platform::sdl {
namespace {
// A device just opened asks in a burst and then waits for the sound server: only after this do
// its requests keep a pace.
constexpr double kSettlingSeconds = 0.5;
// A request later than this many buffers after the one before has left the device close to dry.
constexpr double kStalledAfterBuffers = 1.5;
}  // namespace
std::unique_ptr<AudioDevice> AudioDevice::open(const HostClock& clock, int frames) {
  std::unique_ptr<AudioDevice> device(new AudioDevice(clock));
  SDL_AudioSpec wanted{};
  wanted.freq = kWantedRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 1;
  wanted.samples = static_cast<Uint16>(frames);
  wanted.callback = &AudioDevice::fill;
  wanted.userdata = device.get();
  SDL_AudioSpec obtained{};
  device->id_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained,
                                    SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
  if (device->id_ == 0) {
    std::fprintf(stderr, "doodlux: no audio device (%s); running without sound\n", SDL_GetError());
    return nullptr;
  }
  device->rate_ = obtained.freq;
  device->frames_ = obtained.samples;
  device->opened_s_ = clock.now_s();
  device->stream_ = std::make_unique<audio::ToneStream>(obtained.freq, obtained.samples);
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
  const int frames = length / static_cast<int>(sizeof(float));
  const double buffer_s = static_cast<double>(frames) / device.rate_;
  if (now - device.opened_s_ > kSettlingSeconds && device.last_fill_s_ >= 0 &&
      now - device.last_fill_s_ > kStalledAfterBuffers * buffer_s) {
    device.stalled_.store(true, std::memory_order_relaxed);
  }
  device.last_fill_s_ = now;
  device.stream_->render(now, reinterpret_cast<float*>(bytes), frames);
}

}  // namespace platform::sdl
