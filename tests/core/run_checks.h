#pragma once
// What the end-to-end tests of the drawing program look at, in the program's own terms.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/message_table.h"
#include "core/program_state.h"
#include "expected_texts.h"
#include "platform/host/host.h"
#include "support/program_run.h"

namespace core {

// The recorded rows 1..rowCount.
inline std::vector<StepRow> RecordedRows(const test_support::ProgramRun& run) {
  const ProgramState& s = run.state();
  return {s.store.begin() + 1, s.store.begin() + 1 + std::clamp<int>(s.rowCount, 0, kMaxRows)};
}

// The tones of frequency freq_hz (within half a hertz), in order.
inline std::vector<platform::Tone> TonesAt(const test_support::ProgramRun& run, double freq_hz) {
  std::vector<platform::Tone> found;
  for (const platform::Tone& tone : run.tones()) {
    if (tone.freq_hz > freq_hz - 0.5 && tone.freq_hz < freq_hz + 0.5) found.push_back(tone);
  }
  return found;
}

// Whether a tone of freq_hz lasting duration_ticks was played.
inline bool PlayedTone(const test_support::ProgramRun& run, double freq_hz, double duration_ticks) {
  const std::vector<platform::Tone> tones = TonesAt(run, freq_hz);
  return std::any_of(tones.begin(), tones.end(), [&](const platform::Tone& tone) {
    return std::abs(tone.duration_s - duration_ticks / 18.2) < 1e-6;
  });
}

}  // namespace core
