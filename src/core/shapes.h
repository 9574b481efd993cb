#pragma once
// The one-key shapes drawn at the pen, the sound modes and the backslash; each ends in FinishStep
// and so is recorded with its code.
#include "core/context.h"
#include "core/next.h"

namespace core {

// StepCode 13: a filled blob of radius 6, squeezed across by the screen's aspect.
Next Dot(Context& c);
// StepCode 42: a ring of radius 40 centred on the pen.
Next BigCircle(Context& c);
// StepCodes 46 and 338 (recorded as 46): a ring of half that radius.
Next LittleCircle(Context& c);
// StepCode 47: a 40 by 30 box outline with its top left corner at the pen.
Next Square(Context& c);
// StepCodes 79, 66 and 70: sound off, beeps only, full sound.
Next SetSoundMode(Context& c, float mode);
// StepCode 92: recorded, and nothing else.
Next Backslash(Context& c);

}  // namespace core
