#pragma once
// One step from the person at the keyboard and the mouse: the pen cursor blinks while the keyboard
// is polled, and the mouse is read once a blink when no key came.
#include "core/context.h"

namespace core {

// Sets s.loop.code (0 when nothing happened), s.loop.lastKey and, when the mouse was read, the
// mouse position and button events of this pass.
void ReadInteractiveStep(Context& c);

}  // namespace core
