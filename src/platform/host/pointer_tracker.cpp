#include "platform/host/pointer_tracker.h"

#include <algorithm>
#include <cmath>

#include "platform/screen/screen.h"

namespace platform {

std::optional<ScreenPoint> PointerTracker::move(double dx, double dy, const MouseState& current) {
  const ScreenPoint now{current.x, current.y};
  if (given_ != now) {
    // The program put the pointer here: go on from there, keeping our fraction of a pixel.
    x_ = now.x + (x_ - std::round(x_));
    y_ = now.y + (y_ - std::round(y_));
  }
  // Clamped as the real pointer is at the edge, so moving back starts moving at once.
  x_ = std::clamp(x_ + dx, 0.0, static_cast<double>(kScreenWidth - 1));
  y_ = std::clamp(y_ + dy, 0.0, static_cast<double>(kScreenHeight - 1));
  const ScreenPoint next{static_cast<int>(std::lround(x_)), static_cast<int>(std::lround(y_))};
  given_ = next;
  if (next == now) return std::nullopt;
  return next;
}

}  // namespace platform
