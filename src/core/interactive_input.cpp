#include "core/interactive_input.h"

#include <cmath>
#include <string>

#include "core/pen_cursor.h"
#include "core/step_codes.h"

namespace core {

namespace {

constexpr long kCursorOn_cs = 12;  // hundredths of a second, the clock's step
constexpr double kClockStep_s = 0.01;
constexpr float kCursorOff_s = 0.08F;

// Keys that piled up since the last pass are dropped except the last, so that a held key never
// runs ahead of the pen.
std::string ReadLastWaitingKey(platform::Machine& machine) {
  std::string last;
  for (std::string key = machine.read_key(); !key.empty(); key = machine.read_key()) last = key;
  return last;
}

// Waits with the cursor on until a key comes or the on phase is over (at once when the clock has
// passed midnight since the blink began).
void WaitWithCursorOn(Context& c) {
  LoopState& loop = c.s.loop;
  for (;;) {
    loop.lastKey = ReadLastWaitingKey(c.machine);
    loop.code = step::DecodeKey(loop.lastKey);
    if (loop.code > 0) return;
    const long elapsed_cs = std::lround((c.machine.clock.seconds_since_midnight() - loop.blinkStart) * 100);
    if (elapsed_cs > kCursorOn_cs || elapsed_cs < 0) return;
    // Just past the deadline, so that the clock has counted beyond it on waking.
    c.machine.wait_for_input(static_cast<double>(kCursorOn_cs - elapsed_cs) * kClockStep_s + kClockStep_s);
  }
}

// A click overrides a move in the same pass; both buttons together are ESC.
void PollMouse(Context& c) {
  LoopState& loop = c.s.loop;
  c.mouse.ReadMousePosition(loop.mouseX, loop.mouseY);
  if (loop.mouseX != c.s.pen.x || loop.mouseY != c.s.pen.y) loop.code = step::kMouseMove;
  std::int16_t mask = 0;
  c.mouse.ReadMouseButtons(loop.left, loop.middle, loop.right, mask);
  if (loop.left != 0 && loop.right != 0) {
    loop.code = step::kEscape;
    // The question that follows waits for these buttons to come up before it takes one.
    c.console.ButtonsAlreadyTaken(mask);
  } else if (loop.left != 0) {
    loop.code = step::kSpace;
  } else if (loop.right != 0) {
    loop.code = step::kPlus;
  }
}

}  // namespace

void ReadInteractiveStep(Context& c) {
  auto& screen = c.machine.screen;
  ShowPenCursor(screen, c.s);
  WaitWithCursorOn(c);
  if (c.s.loop.cursorShown) {
    HidePenCursor(screen, c.s);
    c.s.loop.cursorShown = false;
    if (c.s.loop.code == step::kNothing) c.console.Pause(kCursorOff_s);
  }
  c.s.loop.blinkStart = c.machine.clock.seconds_since_midnight();
  if (c.s.loop.code == step::kNothing && c.s.MousePresent != 0) PollMouse(c);
}

}  // namespace core
