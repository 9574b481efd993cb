/*
 * Steps the pen colour up or down in a ring from 0 to 15 and announces the result with a note and
 * a swatch. Both commands set the loop's code to one fixed value, change the colour, call
 * ShowColour and finish as a step.
 */
#include "core/colour.h"

#include "core/drawing_area.h"
#include "core/step_codes.h"
#include "platform/rounding.h"
#include "sound/feedback_sounds.h"

namespace core {

namespace {

constexpr float kLastColour = 15;
constexpr float kNoteOfColour0 = 35;
constexpr std::int16_t kNoteLength = 32;
constexpr std::int16_t kNoteTempo = 120;
constexpr int kSwatchLeft = 601;
constexpr int kSwatchTop = 320;
constexpr int kSwatchRight = 637;
constexpr int kSwatchBottom = 328;
constexpr int kSwatchFillX = 620;
constexpr int kSwatchFillY = 321;

}  // namespace

int ColourAttribute(float colour) { return platform::RoundToInt16(colour); }

void ShowColour(Context& c) {
  const float colour = c.s.pen.colour;
  // The pitch follows the colour: 0 plays note 35 and 15 plays note 50.
  sound::ColourNote(c.machine.speaker, c.s.soundMode, platform::RoundToInt16(colour + kNoteOfColour0),
                    kNoteLength, kNoteTempo);
  auto& screen = c.machine.screen;
  const int attribute = ColourAttribute(colour);
  // The outline is first drawn in the fill's own colour because the fill stops at that colour;
  // white replaces it afterwards.
  screen.box(kSwatchLeft, kSwatchTop, kSwatchRight, kSwatchBottom, attribute);
  screen.fill(kSwatchFillX, kSwatchFillY, attribute, attribute);
  screen.box(kSwatchLeft, kSwatchTop, kSwatchRight, kSwatchBottom, kWhite);
}

Next NextColour(Context& c) {
  c.s.loop.code = step::kPlus;
  float& colour = c.s.pen.colour;
  colour += 1;
  if (colour > kLastColour) colour = 0;
  ShowColour(c);
  return Next::FinishStep;
}

Next PreviousColour(Context& c) {
  c.s.loop.code = step::kMinus;
  float& colour = c.s.pen.colour;
  colour -= 1;
  if (colour < 0) colour = kLastColour;
  ShowColour(c);
  return Next::FinishStep;
}

}  // namespace core
