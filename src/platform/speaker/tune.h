#pragma once
// The tune language of the speaker, parsed apart from playing so that every refusal is decided
// before a note sounds.
//
// Commands (letters in either case, decimal numbers, blanks between them ignored):
//   L n  note length 1/n, n 1..64      T n  tempo in quarter notes a minute, 32..255
//   N n  note n, 1..84, or 0 for a rest
#include <optional>
#include <string_view>
#include <vector>

namespace platform {

struct TuneSettings {
  int length = 4;
  int tempo = 120;
  friend bool operator==(const TuneSettings&, const TuneSettings&) = default;
};

struct TuneNote {
  int number = 0;  // 0 is a rest
  double duration_s = 0;
  friend bool operator==(const TuneNote&, const TuneNote&) = default;
};

struct Tune {
  std::vector<TuneNote> notes;
  TuneSettings settings;  // in force after the last command
};

// The notes of `commands` played from `settings`; nullopt when any command is refused (unknown
// letter, missing number, value out of range).
std::optional<Tune> parse_tune(std::string_view commands, TuneSettings settings);

// 440 Hz for note 34, twelve notes an octave.
double note_frequency_hz(int number);

// A note lasts 240 / (tempo * length) seconds; it sounds for this part of it, the rest is silent.
inline constexpr double kNoteSoundingPart = 7.0 / 8.0;

}  // namespace platform
