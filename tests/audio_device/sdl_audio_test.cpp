// The window's audio device on SDL's stand-in driver, which calls the device's callback from a
// thread of its own as a sound card's does: tones added from the program's thread, devices closed
// on the closer's thread and opened again. ./test also runs this under ThreadSanitizer.
#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

namespace platform::sdl {
namespace {

TEST(SdlAudio, PlaysClosesAtRestAndOpensAgainForTheNextTone) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  const HostClock clock;
  testing::internal::CaptureStderr();
  {
    SdlAudio audio(clock);
    for (int opening = 0; opening < 3; ++opening) {
      const double now = clock.now_s();
      for (int i = 0; i < 5; ++i) audio.play({now + 0.02 * i, 440.0 + 100 * i, 0.02});
      SDL_Delay(120);  // the device's thread takes buffers meanwhile
      EXPECT_GT(audio.lag_s(), 0);
      audio.rest(now + 10);  // long quiet: the device closes on the closer's thread
    }
  }
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(said, "") << "every opening found the device";
}

}  // namespace
}  // namespace platform::sdl
