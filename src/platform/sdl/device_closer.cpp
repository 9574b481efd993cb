/*
 * Deletes an audio device on a short-lived SDL thread, with at most one such thread at a time.
 */
#include "platform/sdl/device_closer.h"

namespace platform::sdl {

void DeviceCloser::close(std::unique_ptr<AudioDevice> device) {
  // Without this, the handle of a close still running would be overwritten.
  wait();
  AudioDevice* closing = device.release();
  thread_ = SDL_CreateThread(&DeviceCloser::run, "audio closer", closing);
  if (thread_ == nullptr) delete closing;  // no thread to be had: closed here
}

void DeviceCloser::wait() {
  if (thread_ == nullptr) return;
  SDL_WaitThread(thread_, nullptr);
  // SDL_WaitThread() frees the thread, so the handle must not be waited on twice.
  thread_ = nullptr;
}

int SDLCALL DeviceCloser::run(void* device) {
  delete static_cast<AudioDevice*>(device);
  return 0;
}

}  // namespace platform::sdl
