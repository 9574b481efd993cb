#pragma once
// A console on a fresh headless machine, driven by a script of keys and mouse steps.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "console/console.h"
#include "platform/headless/headless_host.h"
#include "platform/machine.h"

namespace console {

// The four outputs of one ReadKey poll, as the caller's variables hold them.
struct KeyOutputs {
  std::string key;
  std::int16_t code = 0;
  std::int16_t letter = 0;
  std::int16_t digit = 0;
  friend bool operator==(const KeyOutputs&, const KeyOutputs&) = default;
};

inline void PrintTo(const KeyOutputs& o, std::ostream* out) {
  *out << "{key";
  for (const char c : o.key) *out << ' ' << static_cast<int>(static_cast<unsigned char>(c));
  *out << ", code " << o.code << ", letter " << o.letter << ", digit " << o.digit << "}";
}

class ConsoleTest : public testing::Test {
 protected:
  // The machine starts at 10:00:00.00 (on a step of the clock) unless the options say otherwise.
  void Start(std::string_view script, platform::headless::HeadlessOptions options = {}) {
    platform::headless::ParsedScript parsed = platform::headless::parse_script(script);
    ASSERT_FALSE(parsed.error) << parsed.error->message;
    console.reset();
    mouse.reset();
    machine.reset();
    host.emplace(std::move(parsed.script), options);
    machine.emplace(*host, std::filesystem::temp_directory_path());
    host->configure(*machine);
    mouse.emplace(machine->mouse);
    MousePresent = options.mouse ? 3 : 0;
    console.emplace(*machine, *mouse, ConsoleShared{MousePresent, MessageText, TextColumns, styles});
  }

  KeyOutputs Poll(KeyOutputs outputs = {}) {
    console->ReadKey(outputs.key, outputs.code, outputs.letter, outputs.digit);
    return outputs;
  }

  platform::Screen& screen() { return machine->screen; }
  double now_s() const { return host->now_s(); }
  // A text cell's background: its top left pixel, which no glyph covers.
  int Background(int row, int column) { return screen().pixel((column - 1) * 8, (row - 1) * 14); }

  std::int16_t MousePresent = 0;
  std::string MessageText;
  std::int16_t TextColumns = 80;
  ColourStyleTable styles = StartupColourStyles();

  std::optional<platform::headless::HeadlessHost> host;
  std::optional<platform::Machine> machine;
  std::optional<mmouse::MouseInterface> mouse;
  std::optional<Console> console;
};

}  // namespace console
