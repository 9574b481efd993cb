/*
 * Copies the screen's changes, scales the changed areas into a buffer the size of the fitted
 * picture, turns those pixels into the canvas's byte order and hands just those parts to the
 * browser. A new canvas size or a caller's request widens this to the whole screen, once fit() has
 * set up the scaler and both buffers.
 */
#include "platform/web/canvas_view.h"

#include "platform/web/browser.h"

namespace platform::web {
namespace {

// 0xAARRGGBB to the bytes R, G, B, A in memory (the page runs little-endian WebAssembly).
std::uint32_t canvas_pixel(std::uint32_t argb) {
  // 0xff112233 becomes 0xff332211, which lies in memory as 11 22 33 ff.
  return 0xff000000u | (argb & 0x0000ff00u) | ((argb >> 16) & 0xffu) | ((argb & 0xffu) << 16);
}

}  // namespace

bool CanvasView::fit(picture::Size canvas) {
  const picture::Rect fitted = picture::picture_rect(canvas);
  if (fitted.width <= 0 || fitted.height <= 0) return false;
  const picture::Size size{fitted.width, fitted.height};
  // A canvas that changes size without changing the picture's size keeps the scaler and buffers,
  // and only the picture's place moves.
  if (!scaler_ || scaler_->picture() != size) {
    scaler_.emplace(size);
    const auto count = static_cast<std::size_t>(fitted.width) * static_cast<std::size_t>(fitted.height);
    scaled_.assign(count, 0);
    rgba_.assign(count, 0);
  }
  canvas_ = canvas;
  picture_ = fitted;
  return true;
}

void CanvasView::present(const Screen& screen, bool whole) {
  // Runs even when everything is painted, since the scaler reads from this copy and not from the
  // screen.
  std::vector<picture::Rect> areas = shown_.update(screen);
  const picture::Size canvas{browser::canvas_width(), browser::canvas_height()};
  whole = whole || browser::canvas_resized() || canvas != canvas_ || !scaler_;
  if (whole) {
    if (!fit(canvas)) {
      canvas_ = {};  // nothing to show on: all of it once there is
      return;
    }
    browser::clear_canvas();
    areas = {picture::Rect{0, 0, kScreenWidth, kScreenHeight}};
  }
  for (const picture::Rect& area : areas) {
    const picture::Rect part = scaler_->covering(area);
    if (part.width == 0) continue;
    scaler_->scale(shown_.rgba(), part, scaled_.data());
    for (int y = part.y; y < part.y + part.height; ++y) {
      const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(picture_.width);
      for (int x = part.x; x < part.x + part.width; ++x) {
        rgba_[row + static_cast<std::size_t>(x)] = canvas_pixel(scaled_[row + static_cast<std::size_t>(x)]);
      }
    }
    browser::put_pixels(rgba_.data(), picture_.width, picture_.height, picture_.x, picture_.y, part.x, part.y,
                        part.width, part.height);
  }
}

}  // namespace platform::web
