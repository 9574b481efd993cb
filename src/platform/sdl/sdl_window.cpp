#include "platform/sdl/sdl_window.h"

#include <stdexcept>
#include <string>

namespace platform::sdl {
namespace {

constexpr double kFallbackFrameSeconds = 1.0 / 60;

std::runtime_error sdl_failure(const char* what) {
  return std::runtime_error(std::string(what) + ": " + SDL_GetError());
}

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
  window_.reset(SDL_CreateWindow("DOODLUX", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 size.width, size.height, flags));
  if (!window_) throw sdl_failure("cannot open a window");
  renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_TARGETTEXTURE));
  if (!renderer_) throw sdl_failure("cannot draw in the window");
  frame_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                 kScreenWidth, kScreenHeight));
  if (!frame_) throw sdl_failure("cannot make the screen texture");
  SDL_SetTextureScaleMode(frame_.get(), SDL_ScaleModeNearest);
  SDL_SetTextureBlendMode(frame_.get(), SDL_BLENDMODE_NONE);
  rgba_.resize(static_cast<std::size_t>(kScreenWidth) * kScreenHeight * 4);
}

Size SdlWindow::output_size() const {
  Size size;
  SDL_GetRendererOutputSize(renderer_.get(), &size.width, &size.height);
  return size;
}

void SdlWindow::fit_prescaled(Size factors) {
  if (prescaled_ && factors == prescaled_factors_) return;
  prescaled_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                     kScreenWidth * factors.width, kScreenHeight * factors.height));
  if (!prescaled_) throw sdl_failure("cannot make the scaling texture");
  SDL_SetTextureScaleMode(prescaled_.get(), SDL_ScaleModeLinear);
  SDL_SetTextureBlendMode(prescaled_.get(), SDL_BLENDMODE_NONE);
  prescaled_factors_ = factors;
}

void SdlWindow::present(const Screen& screen) {
  screen.to_rgba(rgba_.data());
  SDL_UpdateTexture(frame_.get(), nullptr, rgba_.data(), kScreenWidth * 4);
  const Rect picture = picture_rect(output_size());
  fit_prescaled(prescale_factors(picture));

  SDL_Renderer* renderer = renderer_.get();
  SDL_SetRenderTarget(renderer, prescaled_.get());
  SDL_RenderCopy(renderer, frame_.get(), nullptr, nullptr);
  SDL_SetRenderTarget(renderer, nullptr);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  const SDL_Rect target{picture.x, picture.y, picture.width, picture.height};
  SDL_RenderCopy(renderer, prescaled_.get(), nullptr, &target);
  SDL_RenderPresent(renderer);
}

void SdlWindow::toggle_full_screen() {
  const bool full = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

Rect SdlWindow::picture_in_window() const {
  const Size output = output_size();
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_.get(), &width, &height);
  if (output.width <= 0 || output.height <= 0) return {};
  const Rect picture = picture_rect(output);
  // Output pixels to window units (they differ on high-density displays).
  const double sx = static_cast<double>(width) / output.width;
  const double sy = static_cast<double>(height) / output.height;
  return {static_cast<int>(picture.x * sx), static_cast<int>(picture.y * sy),
          static_cast<int>(picture.width * sx), static_cast<int>(picture.height * sy)};
}

double SdlWindow::frame_s() const {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window_.get());
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) {
    return kFallbackFrameSeconds;
  }
  return 1.0 / mode.refresh_rate;
}

}  // namespace platform::sdl
