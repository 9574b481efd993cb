/*
 * Keeps a scaled picture of the screen in memory and carries its changed parts onto the window's
 * surface and from there to the display. present() asks shown_ what changed, has fit() rebuild the
 * scaler and the picture surface when needed, scales each area and passes the result to X11 or
 * SDL. The placement that fit() records also serves picture_in_window(). The title works apart
 * from this: a notice covers title_ until update_title() finds its time over.
 */
#include "platform/sdl/sdl_window.h"

#include <stdexcept>
#include <string>

#include "platform/sdl/installed_data.h"
#include "platform/sdl/window_icon.h"

namespace platform::sdl {
namespace {

constexpr double kFallbackFrameSeconds = 1.0 / 60;
constexpr const char* kTitle = "DOODLUX";

// When SDL cannot tell, a desktop twice the screen's size each way is assumed, so that a window
// size can still be worked out.
Size usable_desktop() {
  SDL_Rect bounds{};
  if (SDL_GetDisplayUsableBounds(0, &bounds) != 0) return {kScreenWidth * 2, kScreenHeight * 2};
  return {bounds.w, bounds.h};
}

}  // namespace

SdlWindow::SdlWindow(bool full_screen) {
  const Size size = default_window_size(usable_desktop());
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (full_screen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_.reset(SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                 size.height, flags));
  if (!window_) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
  show_window_icon(window_.get(), installed_window_icon());
  // x11_ is declared after window_ and so destroyed before it: its graphics context is freed while
  // the window still exists.
  x11_ = std::make_unique<X11Put>(window_.get());
}

bool SdlWindow::fit(Size surface) {
  const Rect picture = picture_rect(surface);
  if (picture.width <= 0 || picture.height <= 0) return false;
  // Rebuilds only when the picture's own size changes. A window that grows only in its bars keeps
  // the scaler and the pixels, and just picture_ moves.
  if (!scaler_ || !picture_surface_ || scaler_->picture() != Size{picture.width, picture.height}) {
    scaler_.emplace(Size{picture.width, picture.height});
    // The surface made below borrows this buffer, and assign() may move it, so a new surface must
    // follow each time.
    picture_pixels_.assign(static_cast<std::size_t>(picture.width) * picture.height, 0);
    // 0xXXRRGGBB, as most desktops' window buffers are: copied to the window without conversion.
    picture_surface_.reset(SDL_CreateRGBSurfaceWithFormatFrom(picture_pixels_.data(), picture.width,
                                                              picture.height, 32, picture.width * 4,
                                                              SDL_PIXELFORMAT_RGB888));
    if (!picture_surface_) return false;
    SDL_SetSurfaceBlendMode(picture_surface_.get(), SDL_BLENDMODE_NONE);
  }
  surface_size_ = surface;
  picture_ = picture;
  return true;
}

void SdlWindow::fill_bars(SDL_Surface* surface) const {
  const Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
  const int right = picture_.x + picture_.width;
  const int bottom = picture_.y + picture_.height;
  // Top and bottom bars span the whole width, side bars only the picture's height, so none
  // overlap. With an 800x600 picture at x 100 in a 1000x600 surface, right is 900: both side bars
  // are 100 wide, and the other two have no height and are skipped.
  const SDL_Rect bars[] = {{0, 0, surface->w, picture_.y},
                           {0, bottom, surface->w, surface->h - bottom},
                           {0, picture_.y, picture_.x, picture_.height},
                           {right, picture_.y, surface->w - right, picture_.height}};
  for (const SDL_Rect& bar : bars) {
    if (bar.w > 0 && bar.h > 0) SDL_FillRect(surface, &bar, black);
  }
}

void SdlWindow::present(const Screen& screen, bool whole) {
  // This takes the new screen in even when nothing can be shown below; clearing surface_size_
  // there forces a whole paint later, so those changes are not lost.
  std::vector<Rect> areas = shown_.update(screen);
  // Fetched anew for each frame, because SDL invalidates the window's surface when the window is
  // resized.
  SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
  const Size size = surface != nullptr ? Size{surface->w, surface->h} : Size{};
  whole = whole || surface == nullptr || size != surface_size_ || !picture_surface_;
  if (whole && (surface == nullptr || !fit(size))) {
    surface_size_ = {};  // nothing to show on (a minimised window): all of it next time
    return;
  }
  if (whole) {
    fill_bars(surface);
    areas = {Rect{0, 0, kScreenWidth, kScreenHeight}};
  }
  std::vector<SDL_Rect> updated;
  for (const Rect& area : areas) {
    const Rect part = scaler_->covering(area);
    if (part.width == 0) continue;
    scaler_->scale(shown_.rgba(), part, picture_pixels_.data());
    SDL_Rect from{part.x, part.y, part.width, part.height};
    // The same part in the surface's coordinates: with picture_ at (100, 0), a part at (8, 16)
    // lands at (108, 16).
    SDL_Rect to{picture_.x + part.x, picture_.y + part.y, part.width, part.height};
    SDL_BlitSurface(picture_surface_.get(), &from, surface, &to);
    updated.push_back(to);
  }
  // The bars are not listed in `updated`, so a whole paint must send the entire surface. Otherwise
  // X11 is tried first, and SDL sends the same areas when put() declines.
  if (whole) {
    SDL_UpdateWindowSurface(window_.get());
  } else if (!updated.empty() && !x11_->put(surface, updated)) {
    SDL_UpdateWindowSurfaceRects(window_.get(), updated.data(), static_cast<int>(updated.size()));
  }
}

void SdlWindow::toggle_full_screen() {
  // The desktop flag includes the bit of SDL_WINDOW_FULLSCREEN, so either kind of full screen
  // counts as full.
  const bool full = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlWindow::name_document(const std::string& name) {
  title_ = name.empty() ? std::string(kTitle) : name + " - " + kTitle;
  // While a notice is up the new name only waits in title_; update_title() shows it when the
  // notice ends.
  if (!title_back_s_) SDL_SetWindowTitle(window_.get(), title_.c_str());
}

// A second notice replaces the first and starts its own time.
void SdlWindow::show_in_title(const std::string& notice, double now_s, double seconds) {
  SDL_SetWindowTitle(window_.get(), notice.c_str());
  title_back_s_ = now_s + seconds;
}

void SdlWindow::update_title(double now_s) {
  if (!title_back_s_ || now_s < *title_back_s_) return;
  SDL_SetWindowTitle(window_.get(), title_.c_str());
  title_back_s_.reset();
}

Rect SdlWindow::picture_in_window() const {
  // Also keeps the divisions below from dividing by zero; present() clears the size when nothing
  // can be shown.
  if (surface_size_.width <= 0 || surface_size_.height <= 0) return {};
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_.get(), &width, &height);
  // Surface pixels to window units (they differ on high-density displays).
  const double sx = static_cast<double>(width) / surface_size_.width;
  const double sy = static_cast<double>(height) / surface_size_.height;
  // For a surface 2000 pixels wide in a window of 1000 units, sx is 0.5 and a picture at x 200 is
  // reported at 100. Fractions are cut off.
  return {static_cast<int>(picture_.x * sx), static_cast<int>(picture_.y * sy),
          static_cast<int>(picture_.width * sx), static_cast<int>(picture_.height * sy)};
}

double SdlWindow::frame_s() const {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window_.get());
  // SDL gives a refresh rate of 0 when it does not know it, which must not reach the division.
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) {
    return kFallbackFrameSeconds;
  }
  return 1.0 / mode.refresh_rate;
}

}  // namespace platform::sdl
