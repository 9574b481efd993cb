// Files dropped onto the window, as SDL delivers them: handed to the program while it takes them,
// refused with a notice in the title while it is busy.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "platform/machine.h"
#include "platform/sdl/sdl_host.h"
#include "support/temp_folder.h"
#include "x_session.h"

// SDL runs in this process here: the memory the desktop's message bus library keeps until the
// process ends is no leak (as for the program in tests/window/data/lsan_suppressions.txt).
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so"; }

namespace window_test {
namespace {

// An environment variable set until the end of the scope, then as it was.
class ScopedSetting {
 public:
  ScopedSetting(const char* name, const std::string& value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedSetting() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedSetting(const ScopedSetting&) = delete;
  ScopedSetting& operator=(const ScopedSetting&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

void drop(const char* path) {
  SDL_Event event{};
  event.type = SDL_DROPFILE;
  event.drop.file = SDL_strdup(path);  // the host frees it, as it frees SDL's own
  ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

TEST(SdlDrop, GoesToTheProgramWhileItTakesFilesAndIsRefusedInTheTitleOtherwise) {
  if (run_command({"sh", "-c", "command -v Xvfb && command -v xdotool"}, 5).status != 0)
    GTEST_SKIP() << "Xvfb or xdotool is not installed (./test installs them)";
  const VirtualDisplay display(800, 600);
  // For SDL in this process only while the test runs: the tests after it start programs of their own.
  const ScopedSetting display_setting("DISPLAY", display.name());
  const ScopedSetting audio_setting("SDL_AUDIODRIVER", "dummy");
  const test_support::TempFolder folder;
  platform::sdl::SdlHost host;
  platform::Machine machine(host, folder.path());
  host.configure(machine);

  machine.document.take_drops(true);
  drop("/somewhere/my drawing.doodlux");
  host.poll();
  EXPECT_EQ(machine.document.take_dropped(), std::filesystem::path("/somewhere/my drawing.doodlux"));

  machine.document.take_drops(false);
  drop("/somewhere/DOODLUX5.DWG");
  host.poll();
  EXPECT_FALSE(machine.document.take_dropped());
  EXPECT_TRUE(display.find_window(
      "DOODLUX - Not opened DOODLUX5\\.DWG: finish the replay, prompt or question first", 5));

  machine.document.name_document("my drawing.doodlux");
  host.wait_until(host.now_s() + 4.5);  // the notice's time is up
  EXPECT_TRUE(display.find_window("my drawing\\.doodlux - DOODLUX", 5));
}

}  // namespace
}  // namespace window_test
