#include "mmouse/mouse_interface.h"

namespace mmouse {
namespace {

constexpr std::int16_t kReset = 0;
constexpr std::int16_t kReadState = 3;
constexpr std::int16_t kMovePointer = 4;
// The status a reset returns when a driver is installed.
constexpr std::int16_t kInstalled = -1;

// One button's press detection: a press counts once, at the first reading that finds it down.
std::int16_t NewPress(bool down, bool& memory) {
  const bool pressed = down && !memory;
  memory = down;
  return pressed ? 1 : 0;
}

}  // namespace

MouseInterface::MouseInterface(platform::Mouse& mouse) : mouse_(mouse) {}

void MouseInterface::CallMouseDriver(std::int16_t& ax, std::int16_t& bx, std::int16_t& cx, std::int16_t& dx) {
  switch (ax) {
    case kReset:
      if (mouse_.button_count() != 0) {
        ax = kInstalled;
        bx = static_cast<std::int16_t>(mouse_.button_count());
      }
      break;
    case kReadState: {
      const platform::MouseState state = mouse_.read();
      bx = static_cast<std::int16_t>(state.mask);
      cx = static_cast<std::int16_t>(state.x);
      dx = static_cast<std::int16_t>(state.y);
      break;
    }
    case kMovePointer: mouse_.set_position(cx, dx); break;
    default: break;
  }
}

void MouseInterface::DetectMouse(std::int16_t& present) {
  // The pointer device stands in for the driver's interrupt vector: no device, no driver.
  if (!probed_ && mouse_.button_count() == 0) {
    present = 0;
    probed_ = true;
  }
  if (probed_ && present == 0) return;
  std::int16_t ax = kReset, bx = 0, cx = 0, dx = 0;
  CallMouseDriver(ax, bx, cx, dx);
  if (probed_) return;  // a later call only resets the driver again
  if (ax != 0) present = bx;
  probed_ = true;
}

void MouseInterface::ReadMouseButtons(std::int16_t& leftPressed, std::int16_t& middlePressed,
                                      std::int16_t& rightPressed, std::int16_t& mask) {
  // The driver's latched reading, not function 3's state now: a click between two readings counts.
  mask = static_cast<std::int16_t>(mouse_.read_buttons());
  leftPressed = NewPress((mask & platform::kLeftButton) != 0, leftDown_);
  rightPressed = NewPress((mask & platform::kRightButton) != 0, rightDown_);
  middlePressed = NewPress((mask & platform::kMiddleButton) != 0, middleDown_);
}

void MouseInterface::ReadMousePosition(std::int16_t& x, std::int16_t& y) {
  std::int16_t ax = kReadState, bx = 0;
  CallMouseDriver(ax, bx, x, y);
}

void MouseInterface::SetMousePosition(std::int16_t x, std::int16_t y) {
  std::int16_t ax = kMovePointer, bx = 0;
  CallMouseDriver(ax, bx, x, y);
}

}  // namespace mmouse
