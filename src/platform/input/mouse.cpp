#include "platform/input/mouse.h"

#include <algorithm>

#include "platform/screen/screen.h"

namespace platform {
namespace {

constexpr int kButtonCount = 3;
constexpr int kAllButtons = kLeftButton | kRightButton | kMiddleButton;

MouseState clamped(MouseState state) {
  state.x = std::clamp(state.x, 0, kScreenWidth - 1);
  state.y = std::clamp(state.y, 0, kScreenHeight - 1);
  return state;
}

}  // namespace

int Mouse::button_count() const { return present_ ? kButtonCount : 0; }

MouseState Mouse::read() const { return state_; }

int Mouse::read_buttons() {
  const int held = state_.mask;
  // A button seen down stays down while held without a break; one not seen down is down when held
  // or clicked since.
  const int down = (seen_down_ & held & ~released_) | (~seen_down_ & (held | pressed_));
  // A press after a release of a button seen down is owed to the reading after this one.
  pressed_ &= seen_down_ & ~down;
  released_ = 0;
  seen_down_ = down & kAllButtons;
  ++readings_;
  return seen_down_;
}

unsigned long Mouse::reading_count() const { return readings_; }

void Mouse::drop_clicks() { pressed_ &= state_.mask; }

void Mouse::set_position(int x, int y) { move_to(x, y); }

unsigned long Mouse::change_count() const { return changes_; }

void Mouse::set_present(bool present) { present_ = present; }

void Mouse::move_to(int x, int y) { change_to(clamped({state_.mask, x, y})); }

void Mouse::set_buttons(int mask, bool down) {
  const int bits = mask & kAllButtons;
  const int changing = bits & (down ? ~state_.mask : state_.mask);
  (down ? pressed_ : released_) |= changing;
  change_to({down ? (state_.mask | bits) : (state_.mask & ~bits), state_.x, state_.y});
}

void Mouse::change_to(const MouseState& state) {
  if (state == state_) return;
  state_ = state;
  ++changes_;
}

}  // namespace platform
