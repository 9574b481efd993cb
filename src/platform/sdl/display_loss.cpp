#include "platform/sdl/display_loss.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace platform::sdl {
namespace {

// X's handlers are plain functions of the whole process: the one watch's state is kept here.
std::function<int()> g_lost;
Window g_window = 0;
XErrorHandler g_previous_errors = nullptr;
XIOErrorHandler g_previous_io_errors = nullptr;
bool g_ending = false;

[[noreturn]] void end_for_lost_display() {
  int status = EXIT_FAILURE;
  // A second loss reported while the first is handled ends at once.
  if (!g_ending && g_lost) {
    g_ending = true;
    status = g_lost();
  }
  std::fflush(stderr);
  std::_Exit(status);
}

int on_io_error(Display* /*display*/) { end_for_lost_display(); }

int on_error(Display* display, XErrorEvent* error) {
  // Requests on a window that is no more: another client destroyed ours.
  const bool window_gone =
      (error->error_code == BadWindow || error->error_code == BadDrawable) && error->resourceid == g_window;
  if (window_gone) end_for_lost_display();
  return g_previous_errors != nullptr ? g_previous_errors(display, error) : 0;
}

}  // namespace

DisplayLossWatch::DisplayLossWatch(SDL_Window* window, std::function<int()> lost) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
  g_lost = std::move(lost);
  g_window = info.info.x11.window;
  g_previous_errors = XSetErrorHandler(on_error);
  g_previous_io_errors = XSetIOErrorHandler(on_io_error);
}

DisplayLossWatch::~DisplayLossWatch() {
  if (!g_lost) return;
  XSetErrorHandler(g_previous_errors);
  XSetIOErrorHandler(g_previous_io_errors);
  g_lost = nullptr;
  g_window = 0;
}

}  // namespace platform::sdl
