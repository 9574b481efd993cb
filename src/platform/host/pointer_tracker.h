#pragma once
// The pointer as the program sees it, in 640x350 screen pixels, moved by the real pointer's
// relative motion.
//
// The program moves the pointer onto its pen after every step. Desktops and browsers do not let
// every program move the system pointer, so the pointer the program sees is our own: it starts wherever the
// program last put it and moves on from there by as many screen pixels as the real pointer moved.
// Fractions of a pixel are kept, so slow movements add up.
#include <optional>

#include "platform/input/mouse.h"

namespace platform {

struct ScreenPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

class PointerTracker {
 public:
  // The real pointer moved by (dx, dy) screen pixels; `current` is where the machine's mouse is
  // now, which differs from what this tracker last gave when the program has moved it. Returns the
  // new position, clamped to the screen, when it is a different pixel from `current`.
  std::optional<ScreenPoint> move(double dx, double dy, const MouseState& current);

 private:
  double x_ = 0;
  double y_ = 0;
  std::optional<ScreenPoint> given_;  // the position last returned
};

}  // namespace platform
