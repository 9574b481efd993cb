#pragma once
// The feedback sounds of drawing actions and notices. mode is the sound mode (a real): "any sound"
// means mode > 0, "full sound" mode > 1, "beeps only" mode == 1; a mode that passes none of a
// routine's tests (a NaN among them) plays nothing from it. Durations are clock ticks.
#include <cstdint>
#include <string>

#include "platform/speaker/speaker.h"

namespace sound {

void BeepTimes(platform::Speaker& speaker, float mode, float count);
void TripleBeep(platform::Speaker& speaker);
// A click for a step taken back or made again: short, so that a held key's rewind stays quiet.
void UndoTick(platform::Speaker& speaker, float mode);
void AlarmTune(platform::Speaker& speaker, float mode);
void BigCircleSound(platform::Speaker& speaker, float mode);
void SmallCircleSound(platform::Speaker& speaker, float mode);
void SquareSound(platform::Speaker& speaker, float mode, float step);
void FillSound(platform::Speaker& speaker, float mode, float step);
// Clamps note to 0..84, length to 1..64, tempo to 32..255 and plays "L<length>T<tempo>N<note>".
void ColourNote(platform::Speaker& speaker, float mode, std::int16_t note, std::int16_t length,
                std::int16_t tempo);
// The command text ColourNote plays for these values (after clamping).
std::string ColourNoteCommand(std::int16_t note, std::int16_t length, std::int16_t tempo);

}  // namespace sound
