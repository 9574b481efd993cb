/*
 * Plays one note, given by number, length and tempo, as a short tune command.
 */
#include <algorithm>
#include <string>

#include "sound/feedback_sounds.h"

namespace sound {

// Values out of range go to the nearest limit: note 90, length 0 and tempo 300 give "L1T255N84".
std::string ColourNoteCommand(std::int16_t note, std::int16_t length, std::int16_t tempo) {
  // The tune player's legal ranges; N0 is a rest.
  return "L" + std::to_string(std::clamp<int>(length, 1, 64)) + "T" +
         std::to_string(std::clamp<int>(tempo, 32, 255)) + "N" + std::to_string(std::clamp<int>(note, 0, 84));
}

void ColourNote(platform::Speaker& speaker, float mode, std::int16_t note, std::int16_t length,
                std::int16_t tempo) {
  // Written as a negation so that a NaN mode is silent too.
  if (!(mode > 0)) return;
  speaker.play_tune(ColourNoteCommand(note, length, tempo));
}

}  // namespace sound
