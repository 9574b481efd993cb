#pragma once
// The area fill under the pen, bounded by the first colour met above the pen.
#include "core/context.h"
#include "core/next.h"

namespace core {

// StepCodes 48, 80 and 337 (recorded as 48). Refused, with a notice and nothing recorded, while
// the line is on (the pen's own block would be all it fills) or when the colour above the pen is
// not also met to its left, below and to its right: both end at MainLoopTop.
Next Fill(Context& c);

}  // namespace core
