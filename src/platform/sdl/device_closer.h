#pragma once
// Closes audio devices off the window's thread: closing one on a sound server (SDL waits for the
// device's thread and for the server) stalls for several display frames (docs/sound-timing.md).
// Each close runs on a thread of its own that ends with it, so at rest no thread is left; SDL's
// audio calls must not overlap, so wait() comes before the next device opens, and at the end.
#include <SDL.h>

#include <memory>

#include "platform/sdl/audio_device.h"

namespace platform::sdl {

class DeviceCloser {
 public:
  DeviceCloser() = default;
  ~DeviceCloser() { wait(); }
  DeviceCloser(const DeviceCloser&) = delete;
  DeviceCloser& operator=(const DeviceCloser&) = delete;

  // Starts closing the device (here, when no thread can be made).
  void close(std::unique_ptr<AudioDevice> device);

  // Until the last device given has closed.
  void wait();

 private:
  static int SDLCALL run(void* device);

  SDL_Thread* thread_ = nullptr;
};

}  // namespace platform::sdl
