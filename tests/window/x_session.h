#pragma once
// A virtual X server for the window tests, and what a person does at it: find the window, type
// into it, look at it, close it.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/child_process.h"

namespace window_test {

using test_support::ChildProcess;
using test_support::CommandResult;
using test_support::environment_with;
using test_support::run_command;

// A window's icon as the desktop gets it: its first picture, 0xAARRGGBB pixels row by row.
struct WindowIcon {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> argb;
};

class VirtualDisplay {
 public:
  // Starts Xvfb on a free display with one screen of this size. Throws std::runtime_error when
  // it cannot be started.
  VirtualDisplay(int width, int height);

  // ":N", for DISPLAY.
  const std::string& name() const { return name_; }
  // This test's environment with DISPLAY set to this display.
  std::vector<std::string> environment() const;

  // The id of the top-level window titled `title`, once it appears within the time.
  std::optional<std::string> find_window(const std::string& title, double seconds) const;
  // Gives the window the keyboard focus.
  bool focus(const std::string& window) const;
  // Presses and releases each key (X key names, as xdotool takes them), `delay_ms` apart.
  bool type_keys(const std::vector<std::string>& keys, int delay_ms) const;
  // Resizes the window, as dragging its border does.
  bool resize(const std::string& window, int width, int height) const;
  // Moves the pointer by (dx, dy) pixels of the desktop, as a hand on the mouse does.
  bool move_pointer_by(int dx, int dy) const;
  // Writes the window's contents as a PNG.
  bool screenshot(const std::string& window, const std::filesystem::path& png) const;
  // The icon the window has set for itself, if any.
  std::optional<WindowIcon> icon(const std::string& window) const;
  // Asks the window to close, as its title bar's close button does, `clicks` times at once (a
  // double click arrives as two requests in one go, however busy the machine).
  bool request_close(const std::string& window, int clicks = 1) const;

  // The display going away under the program, each as a person or the desktop can make it:
  // ends the X connection of the window's client (xdotool windowkill, the desktop's "force quit"),
  bool kill_client(const std::string& window) const;
  // destroys the window from another client (xdotool windowclose),
  bool destroy_window(const std::string& window) const;
  // ends the X server itself (it crashed, the session ended).
  void end_server();

 private:
  std::unique_ptr<ChildProcess> server_;
  std::string name_;
};

}  // namespace window_test
