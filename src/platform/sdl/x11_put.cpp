/*
 * Borrows the X11 display and window beneath an SDL window and sends it rectangles of SDL's
 * surface as plain image requests. The constructor sets x_ only once each step has worked, so a
 * null x_ tells put() to decline and the destructor that there is nothing to free.
 */
#include "platform/sdl/x11_put.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace platform::sdl {

struct X11Put::X {
  Display* display = nullptr;
  Window window = 0;
  Visual* visual = nullptr;
  int depth = 0;
  GC gc = nullptr;
};

X11Put::X11Put(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL reads this version to learn which layout of the struct the caller has, so it must be set
  // before the query.
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) == 0) return;
  auto x = std::make_unique<X>();
  x->display = info.info.x11.display;
  x->window = info.info.x11.window;
  x->visual = attributes.visual;
  x->depth = attributes.depth;
  x->gc = XCreateGC(x->display, x->window, 0, nullptr);
  if (x->gc == nullptr) return;
  x_ = std::move(x);
}

X11Put::~X11Put() {
  if (x_) XFreeGC(x_->display, x_->gc);
}

bool X11Put::put(SDL_Surface* surface, const std::vector<SDL_Rect>& areas) {
  if (!x_) return false;
  // Describes the surface's pixels in place (the image never owns them).
  XImage* image = XCreateImage(x_->display, x_->visual, static_cast<unsigned>(x_->depth), ZPixmap, 0,
                               static_cast<char*>(surface->pixels), static_cast<unsigned>(surface->w),
                               static_cast<unsigned>(surface->h), 32, surface->pitch);
  if (image == nullptr) return false;
  // Pixels are sent without conversion, so both sides must use the same number of bits for each.
  const bool fits = image->bits_per_pixel == surface->format->BitsPerPixel;
  if (fits) {
    for (const SDL_Rect& area : areas) {
      XPutImage(x_->display, x_->window, x_->gc, image, area.x, area.y, area.x, area.y,
                static_cast<unsigned>(area.w), static_cast<unsigned>(area.h));
    }
    // Pushes the queued requests out without waiting for an answer.
    XFlush(x_->display);
  }
  // XDestroyImage would otherwise free the data, which belongs to SDL's surface.
  image->data = nullptr;
  XDestroyImage(image);
  return fits;
}

}  // namespace platform::sdl
