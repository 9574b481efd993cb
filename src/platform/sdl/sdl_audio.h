#pragma once
// The audio device that plays the speaker's tones.
//
// The device is open only while there is sound: it closes once nothing has sounded for a moment,
// so at rest no audio thread wakes (SDL's device thread keeps waking while a device is only
// paused), and it opens again for the next tone, in time for that tone to play at its place (the
// opening takes less than the tone stream's lag). A device that ran dry (the machine too busy to
// give its thread a core in time) makes the openings after it ask the sound server to queue more.
// Without a device the program runs silently, and says so once on stderr.
#include <memory>

#include "platform/host/host.h"
#include "platform/sdl/audio_device.h"
#include "platform/sdl/device_closer.h"
#include "platform/sdl/host_clock.h"

namespace platform::sdl {

class SdlAudio {
 public:
  // Opens the device, or notes on stderr that there is none.
  explicit SdlAudio(const HostClock& clock);
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Plays the tone, opening the device first when it is closed.
  void play(const Tone& tone);

  // Closes the device when nothing has sounded for a moment before host time now_s.
  void rest(double now_s);

  // The tone stream's lag: the open device's, else the last one's (or what one would have).
  double lag_s() const { return lag_s_; }

 private:
  // Opens the device with the buffer chosen.
  void open();
  // No device: nothing is played from now on.
  void go_silent();

  const HostClock& clock_;
  bool silent_ = false;
  DeviceCloser closer_;
  std::unique_ptr<AudioDevice> device_;  // null while closed
  double quiet_from_s_ = 0;              // host time at which the last tone ends
  bool ran_dry_ = false;                 // a device has: the next openings queue more
  double lag_s_ = audio::ToneStream::lag_s(AudioDevice::kWantedRate, AudioDevice::kWantedFrames);
};

}  // namespace platform::sdl
