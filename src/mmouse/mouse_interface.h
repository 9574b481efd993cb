#pragma once
// The program's mouse interface over the platform's pointer: detection, buttons with press
// memories shared by every reader, position, and moving the pointer. Coordinates are 640x350
// screen pixels; mask bit 0 left, bit 1 right, bit 2 middle.
#include <cstdint>

#include "platform/input/mouse.h"

namespace mmouse {

class MouseInterface {
 public:
  explicit MouseInterface(platform::Mouse& mouse);

  // Driver functions: 0 reset (ax := status, nonzero when present; bx := button count), 3 read
  // (bx := mask, cx := x, dx := y), 4 move the pointer to (cx, dx). Other functions change nothing.
  void CallMouseDriver(std::int16_t& ax, std::int16_t& bx, std::int16_t& cx, std::int16_t& dx);
  // The first call probes: present becomes 0 without a mouse, else the button count the reset
  // reports. A later call only resets the driver again, and only when present is nonzero.
  void DetectMouse(std::int16_t& present);
  // One reading of the buttons: each *Pressed is 1 only at the first reading that finds that
  // button down, whoever reads. A click that came and went since the last reading is found down.
  void ReadMouseButtons(std::int16_t& leftPressed, std::int16_t& middlePressed, std::int16_t& rightPressed,
                        std::int16_t& mask);
  void ReadMousePosition(std::int16_t& x, std::int16_t& y);
  void SetMousePosition(std::int16_t x, std::int16_t y);

 private:
  platform::Mouse& mouse_;
  bool probed_ = false;
  bool leftDown_ = false;
  bool rightDown_ = false;
  bool middleDown_ = false;
};

}  // namespace mmouse
