/*
 * Queues each touch as small steps and feeds them to the mouse and keyboard in order, holding a
 * step back until the program has taken the one before. Page events only add or drop steps; feed()
 * alone acts on them.
 */
#include "platform/web/touch_pen.h"

namespace platform::web {
namespace {

// Space as a key pressed and let go at once.
void type_space(Keyboard& keyboard) { keyboard.push(" "); }

}  // namespace

void TouchPen::down(int x, int y) {
  steps_.push_back({Kind::LineOff});
  steps_.push_back({Kind::Jump, x, y});
  steps_.push_back({Kind::LineOn});
}

void TouchPen::move(int x, int y) {
  // Moves in a row collapse into the latest, so a slow program finds one waiting move, not a trail
  // of old ones.
  if (!steps_.empty() && steps_.back().kind == Kind::Move) {
    steps_.back() = {Kind::Move, x, y};
  } else {
    steps_.push_back({Kind::Move, x, y});
  }
}

void TouchPen::up() { steps_.push_back({Kind::LineAsFound}); }

void TouchPen::cancel() {
  // Drops back to this stroke's own LineOff, or to the LineAsFound that ended an earlier stroke,
  // which must stay. If LineOff was already fed, a LineAsFound is queued to end the stroke.
  while (!steps_.empty() && steps_.back().kind != Kind::LineOff && steps_.back().kind != Kind::LineAsFound) {
    steps_.pop_back();
  }
  // Not begun at all: nothing to take back.
  if (!steps_.empty() && steps_.back().kind == Kind::LineOff) {
    steps_.pop_back();
    return;
  }
  steps_.push_back({Kind::LineAsFound});
}

void TouchPen::right_click() { steps_.push_back({Kind::RightClick}); }

bool TouchPen::waiting(const Mouse& mouse, const Keyboard& keyboard) const {
  switch (awaiting_) {
    case Awaiting::Reading: return mouse.reading_count() == reading_mark_;
    case Awaiting::Key: return keyboard.has_key();
    case Awaiting::Nothing: return false;
  }
  return false;
}

bool TouchPen::feed(Mouse& mouse, Keyboard& keyboard, bool line_on) {
  bool fed = false;
  while (!steps_.empty()) {
    if (waiting(mouse, keyboard)) {
      // Where the finger is now replaces a move the program has not read yet.
      if (!(moving_ && steps_.front().kind == Kind::Move)) return fed;
    }
    const Step step = steps_.front();
    steps_.pop_front();
    fed = true;
    awaiting_ = Awaiting::Nothing;
    moving_ = false;
    bool toggle = false;
    switch (step.kind) {
      case Kind::LineOff:
        // Kept for LineAsFound: a line found on gets Space here and again at LineOn, and none at
        // the end.
        found_on_ = line_on;
        toggle = line_on;
        break;
      case Kind::LineAsFound: toggle = line_on != found_on_; break;
      case Kind::LineOn: toggle = !line_on; break;
      case Kind::Jump:
      case Kind::Move:
        mouse.move_to(step.x, step.y);
        moving_ = step.kind == Kind::Move;
        awaiting_ = Awaiting::Reading;
        reading_mark_ = mouse.reading_count();
        break;
      case Kind::RightClick:
        mouse.set_buttons(kRightButton, true);
        mouse.set_buttons(kRightButton, false);
        awaiting_ = Awaiting::Reading;
        reading_mark_ = mouse.reading_count();
        break;
    }
    if (toggle) {
      type_space(keyboard);
      awaiting_ = Awaiting::Key;
      return fed;  // line_on holds no longer
    }
  }
  return fed;
}

bool TouchPen::busy(const Mouse& mouse, const Keyboard& keyboard) const {
  return !steps_.empty() || waiting(mouse, keyboard);
}

}  // namespace platform::web
