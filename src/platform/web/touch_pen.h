#pragma once
// A finger or a pen on the picture, turned into the steps the mouse and the Space key make, so
// that what it draws is an ordinary drawing: putting it down jumps the pen there with the line
// off and turns the line on, moving draws as the mouse does, lifting turns the line off again (or
// leaves it on when the touch found it on). A two-finger tap clicks the right button.
//
// The program reads the mouse once a blink and keeps only the last of the keys waiting, so the
// steps are fed one at a time: after a position the next step waits until the program has read
// the buttons (it reads the position just before them), after a key until the key was taken.
// The host feeds only while the program waits for input, when the line it shows is settled.
#include <deque>

#include "platform/input/keyboard.h"
#include "platform/input/mouse.h"

namespace platform::web {

class TouchPen {
 public:
  // Screen pixels; the host clamps them to the screen.
  void down(int x, int y);
  void move(int x, int y);
  void up();
  // A second finger came: what the stroke has not yet fed is dropped, and the line is left as the
  // touch found it.
  void cancel();
  void right_click();

  // Feeds what is due; line_on tells whether the program's line is on now. Returns whether it
  // gave the program anything.
  bool feed(Mouse& mouse, Keyboard& keyboard, bool line_on);
  // Steps wait to be fed, or the program has not yet taken the last one fed.
  bool busy(const Mouse& mouse, const Keyboard& keyboard) const;

 private:
  enum class Kind { LineOff, LineAsFound, LineOn, Jump, Move, RightClick };
  struct Step {
    Kind kind;
    int x = 0;
    int y = 0;
  };
  enum class Awaiting { Nothing, Reading, Key };

  bool waiting(const Mouse& mouse, const Keyboard& keyboard) const;

  std::deque<Step> steps_;
  Awaiting awaiting_ = Awaiting::Nothing;
  unsigned long reading_mark_ = 0;
  bool moving_ = false;  // the position fed last is a move of the stroke, which a later one may replace
  bool found_on_ = false;
};

}  // namespace platform::web
