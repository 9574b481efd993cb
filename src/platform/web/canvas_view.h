#pragma once
// The page's canvas showing the screen: the picture at its 4:3 shape, centred, with crisp pixels,
// the same scaling as the window's. Each frame paints only the parts of the screen that changed.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/picture/picture_geometry.h"
#include "platform/picture/picture_scaler.h"
#include "platform/picture/screen_copy.h"
#include "platform/screen/screen.h"

namespace platform::web {

class CanvasView {
 public:
  // Paints what changed on the screen since the last call; everything when `whole` or when the
  // canvas changed size.
  void present(const Screen& screen, bool whole);

 private:
  // Fits the picture to a canvas of this size; false when nothing can be shown.
  bool fit(picture::Size canvas);

  picture::ScreenCopy shown_;
  picture::Size canvas_;
  picture::Rect picture_;
  std::optional<picture::PictureScaler> scaler_;
  std::vector<std::uint32_t> scaled_;  // 0xAARRGGBB, as the scaler writes them
  std::vector<std::uint32_t> rgba_;    // the same pixels as RGBA bytes, as the canvas takes them
};

}  // namespace platform::web
