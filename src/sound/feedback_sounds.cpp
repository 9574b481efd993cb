#include "sound/feedback_sounds.h"

#include "platform/rounding.h"

namespace sound {
namespace {

constexpr double kBeepHz = 2000;
constexpr double kUndoTickHz = 1200;
// Silences are tones the speaker does not sound; they keep their place in the queue.
constexpr double kPauseHz = 32000;
constexpr double kBuzzPauseHz = 32767;

// A whole-number sweep from from_hz to to_hz in steps of step_hz, each tone lasting 50/f ticks.
// Counted like a loop with a fixed number of turns, so a step that cannot reach the end (negative,
// NaN) plays nothing and the frequencies never drift.
void Sweep(platform::Speaker& speaker, double from_hz, double to_hz, double step_hz) {
  const double direction = to_hz < from_hz ? -1 : 1;
  const double turns = (to_hz - from_hz) * direction / step_hz;
  for (double k = 0; k <= turns; ++k) {
    const double freq_hz = from_hz + direction * k * step_hz;
    speaker.tone(freq_hz, 50 / freq_hz);
  }
}

// Tones rising towards 220 Hz, each followed by a silence a third longer, shorter as they rise.
void Buzz(platform::Speaker& speaker, int start) {
  for (int i = start; i >= 1; i -= 2) {
    speaker.tone(platform::RoundToInt16(220 - i / 2.0), i / 20.0);
    speaker.tone(kBuzzPauseHz, i / 15.0);
  }
}

bool FullSound(float mode) { return mode > 1; }
bool BeepsOnly(float mode) { return mode == 1; }

double SweepStep(float step) { return step == 0 ? 10 : step; }

}  // namespace

void BeepTimes(platform::Speaker& speaker, float mode, float count) {
  if (!(mode > 0 && count > 0)) return;
  for (double n = 1; n <= count; ++n) {
    speaker.tone(kBeepHz, 0.8);
    speaker.tone(kPauseHz, 1.4);
  }
}

void TripleBeep(platform::Speaker& speaker) {
  for (int n = 0; n < 3; ++n) {
    speaker.tone(kBeepHz, 0.7);
    speaker.tone(kPauseHz, 1.4);
  }
}

void UndoTick(platform::Speaker& speaker, float mode) {
  if (!(mode > 0)) return;
  speaker.tone(kUndoTickHz, 0.1);
}

void AlarmTune(platform::Speaker& speaker, float mode) {
  if (!(mode > 0)) return;
  speaker.tone(2700, 0.1);
  speaker.tone(kPauseHz, 0.3);
  for (const double freq_hz : {2000, 2500, 2000, 2500}) {
    speaker.tone(freq_hz, 1.2);
    speaker.tone(kPauseHz, 0.7);
  }
}

void BigCircleSound(platform::Speaker& speaker, float mode) {
  if (FullSound(mode)) {
    Buzz(speaker, 40);
  } else if (BeepsOnly(mode)) {
    speaker.tone(200, 1);
  }
}

void SmallCircleSound(platform::Speaker& speaker, float mode) {
  if (FullSound(mode)) {
    Buzz(speaker, 20);
  } else if (BeepsOnly(mode)) {
    speaker.tone(250, 1);
  }
}

void SquareSound(platform::Speaker& speaker, float mode, float step) {
  if (FullSound(mode)) {
    Sweep(speaker, 2200, 1000, SweepStep(step));
    speaker.tone(3200, 0.1);
    Sweep(speaker, 1000, 2200, SweepStep(step));
  } else if (BeepsOnly(mode)) {
    TripleBeep(speaker);
  }
}

void FillSound(platform::Speaker& speaker, float mode, float step) {
  if (FullSound(mode)) {
    Sweep(speaker, 1000, 2200, SweepStep(step));
  } else if (BeepsOnly(mode)) {
    TripleBeep(speaker);
  }
}

}  // namespace sound
