/*
 * Turns tune text into notes with durations in seconds, playing nothing itself. parse_tune moves
 * one position through the text, which skip_blanks and read_number advance, and applies each
 * command to its own copy of the settings. A refusal therefore leaves the caller's settings as
 * they were, and on success the final ones go back inside the Tune.
 */
#include "platform/speaker/tune.h"

#include <cmath>
#include <cstddef>

namespace platform {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Reads digits at pos; nullopt when there are none. Long digit strings saturate so that any
// value too large for a command is still refused by its range check.
std::optional<int> read_number(std::string_view text, std::size_t& pos) {
  constexpr int kSaturated = 1000000;
  if (pos >= text.size() || !is_digit(text[pos])) return std::nullopt;
  int value = 0;
  for (; pos < text.size() && is_digit(text[pos]); ++pos) {
    // The test precedes the multiplication, so the largest result is 999999 * 10 + 9, which fits
    // an int.
    value = value >= kSaturated ? kSaturated : value * 10 + (text[pos] - '0');
  }
  return value;
}

void skip_blanks(std::string_view text, std::size_t& pos) {
  while (pos < text.size() && is_blank(text[pos])) ++pos;
}

}  // namespace

std::optional<Tune> parse_tune(std::string_view commands, TuneSettings settings) {
  Tune tune;
  std::size_t pos = 0;
  for (skip_blanks(commands, pos); pos < commands.size(); skip_blanks(commands, pos)) {
    const char letter = upper(commands[pos++]);
    skip_blanks(commands, pos);
    const std::optional<int> value = read_number(commands, pos);
    if (!value) return std::nullopt;
    switch (letter) {
      case 'L':
        if (*value < 1 || *value > 64) return std::nullopt;
        settings.length = *value;
        break;
      case 'T':
        if (*value < 32 || *value > 255) return std::nullopt;
        settings.tempo = *value;
        break;
      case 'N':
        // read_number never gives a negative, so only the top is checked; 0 passes as the rest.
        if (*value > 84) return std::nullopt;
        // At T120 L4 this is 240 / 480 = 0.5 s.
        tune.notes.push_back({*value, 240.0 / (settings.tempo * settings.length)});
        break;
      default: return std::nullopt;
    }
  }
  tune.settings = settings;
  return tune;
}

// Note 46 is twelve above 34: 440 * 2 = 880 Hz.
double note_frequency_hz(int number) { return 440.0 * std::exp2((number - 34) / 12.0); }

}  // namespace platform
