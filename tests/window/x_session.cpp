/*
 * Runs a private Xvfb server as a child process and acts on its windows by two routes. Typing,
 * resizing, searching and the like run a command-line tool against that display and judge it by
 * its exit status. Reading the icon and asking for a close open a short Xlib connection of their
 * own instead. Both routes rely on the display name the constructor reads from the server, and on
 * window ids kept as decimal strings, which find_window supplies.
 */
#include "x_session.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <csignal>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace window_test {

VirtualDisplay::VirtualDisplay(int width, int height) {
  // Xvfb picks a free display and writes its number to the pipe once it is ready. -noreset: by
  // default the server resets whenever its last client leaves, and refuses whoever connects
  // meanwhile; each xdotool call is such a client, so the program would now and then find no
  // display (seen on a loaded machine).
  std::array<int, 2> pipe_ends{};
  if (pipe(pipe_ends.data()) != 0) throw std::runtime_error("no pipe for Xvfb");
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  server_ = std::make_unique<ChildProcess>(
      std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(pipe_ends[1]), "-screen", "0", screen,
                               "-nolisten", "tcp", "-noreset"},
      ChildProcess::Options{});
  // The child holds its own copy by now. If this one stayed open, a server that died without
  // writing would never cause end of file, and the read loop would block.
  close(pipe_ends[1]);
  std::string number;
  char c = 0;
  while (read(pipe_ends[0], &c, 1) == 1 && c != '\n') number += c;
  close(pipe_ends[0]);
  if (number.empty()) throw std::runtime_error("Xvfb did not start");
  name_ = ":" + number;
}

std::vector<std::string> VirtualDisplay::environment() const {
  // WAYLAND_DISPLAY is overridden too, since a program that prefers Wayland could otherwise open
  // on the surrounding desktop session.
  return environment_with({{"DISPLAY", name_}, {"WAYLAND_DISPLAY", ""}});
}

std::optional<std::string> VirtualDisplay::find_window(const std::string& title, double seconds) const {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  // The time is checked only between searches, so a slow search can overrun it, and zero seconds
  // returns nullopt without searching.
  while (std::chrono::steady_clock::now() < deadline) {
    // xdotool reads the name as a regular expression: the anchors demand the whole title, while a
    // dot in it still matches any character.
    const CommandResult found =
        run_command({"xdotool", "search", "--name", "^" + title + "$"}, 5, environment());
    std::istringstream ids(found.output);
    std::string id;
    if (found.status == 0 && std::getline(ids, id) && !id.empty()) return id;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return std::nullopt;
}

bool VirtualDisplay::focus(const std::string& window) const {
  // With --sync xdotool waits for the focus to change, so keys typed next reach this window.
  return run_command({"xdotool", "windowfocus", "--sync", window}, 5, environment()).status == 0;
}

bool VirtualDisplay::type_keys(const std::vector<std::string>& keys, int delay_ms) const {
  std::vector<std::string> command{"xdotool", "key", "--delay", std::to_string(delay_ms)};
  command.insert(command.end(), keys.begin(), keys.end());
  return run_command(command, 30, environment()).status == 0;
}

bool VirtualDisplay::resize(const std::string& window, int width, int height) const {
  return run_command(
             {"xdotool", "windowsize", "--sync", window, std::to_string(width), std::to_string(height)}, 5,
             environment())
             .status == 0;
}

bool VirtualDisplay::move_pointer_by(int dx, int dy) const {
  // The "--" keeps a negative offset such as -5 from being parsed as an option.
  return run_command({"xdotool", "mousemove_relative", "--", std::to_string(dx), std::to_string(dy)}, 5,
                     environment())
             .status == 0;
}

bool VirtualDisplay::screenshot(const std::string& window, const std::filesystem::path& png) const {
  return run_command({"import", "-window", window, png.string()}, 10, environment()).status == 0;
}

std::optional<WindowIcon> VirtualDisplay::icon(const std::string& window) const {
  Display* display = XOpenDisplay(name_.c_str());
  if (display == nullptr) return std::nullopt;
  Atom type = None;
  // A missing property also counts as Success but leaves format at 0, so the test below yields
  // nullopt.
  int format = 0;
  unsigned long items = 0;
  unsigned long left = 0;
  unsigned char* data = nullptr;
  std::optional<WindowIcon> found;
  // Format 32 comes as longs, whatever their size.
  if (XGetWindowProperty(display, std::stoul(window), XInternAtom(display, "_NET_WM_ICON", False), 0, 1 << 20,
                         False, XA_CARDINAL, &type, &format, &items, &left, &data) == Success &&
      format == 32 && items >= 2) {
    const auto* values = reinterpret_cast<const unsigned long*>(data);
    WindowIcon icon{static_cast<int>(values[0]), static_cast<int>(values[1]), {}};
    const unsigned long pixels = values[0] * values[1];
    // Width and height take two items: a 16x16 picture needs 258. Further pictures may follow and
    // are ignored; a truncated one is rejected before any pixel is read.
    if (pixels <= items - 2) {
      for (unsigned long i = 0; i < pixels; ++i)
        icon.argb.push_back(static_cast<std::uint32_t>(values[2 + i]));
      found = icon;
    }
  }
  // Xlib can allocate a buffer even when the checks above reject the property.
  if (data != nullptr) XFree(data);
  XCloseDisplay(display);
  return found;
}

bool VirtualDisplay::request_close(const std::string& window, int clicks) const {
  Display* display = XOpenDisplay(name_.c_str());
  if (display == nullptr) return false;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = std::stoul(window);
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  bool sent = true;
  // A true result means the events were queued, not that the window obeyed. XSendEvent stands
  // before "&& sent" so that a failure doesn't stop later clicks.
  for (int click = 0; click < clicks; ++click)
    sent = XSendEvent(display, event.xclient.window, False, NoEventMask, &event) != 0 && sent;
  // Closing also flushes the queued events to the server.
  XCloseDisplay(display);
  return sent;
}

bool VirtualDisplay::kill_client(const std::string& window) const {
  return run_command({"xdotool", "windowkill", window}, 5, environment()).status == 0;
}

bool VirtualDisplay::destroy_window(const std::string& window) const {
  return run_command({"xdotool", "windowclose", window}, 5, environment()).status == 0;
}

void VirtualDisplay::end_server() {
  // name_ keeps its value, so once the server is gone later calls fail to connect.
  server_->send_signal(SIGTERM);
  server_->wait_for_exit(5);
}

}  // namespace window_test
