#include "platform/web/browser_keys.h"

#include <gtest/gtest.h>

#include <string>

namespace platform::web {
namespace {

struct KeyCase {
  BrowserKey event;
  std::optional<std::string> text;  // nothing: not the program's key
  bool browser_acts_too = false;
};

class ProgramKeyTest : public testing::TestWithParam<KeyCase> {};

TEST_P(ProgramKeyTest, GivesTheProgramsKeyText) {
  const std::optional<ProgramKey> key = program_key(GetParam().event);
  ASSERT_EQ(key.has_value(), GetParam().text.has_value());
  if (!key) return;
  EXPECT_EQ(key->text, *GetParam().text);
  EXPECT_EQ(key->browser_acts_too, GetParam().browser_acts_too);
}

std::string extended(char scan_code) { return std::string{'\0', scan_code}; }

INSTANTIATE_TEST_SUITE_P(
    Keys, ProgramKeyTest,
    testing::Values(
        // Printable characters as the layout typed them, Space among them.
        KeyCase{{"a"}, "a"}, KeyCase{{"A"}, "A"}, KeyCase{{"+"}, "+"}, KeyCase{{" "}, " "},
        KeyCase{{"~"}, "~"},
        // AltGr characters arrive without Ctrl and Alt (the page leaves them out).
        KeyCase{{"@"}, "@"},
        // Named keys, the keypad's movement keys among them (NumLock off gives these names).
        KeyCase{{"Enter"}, "\r"}, KeyCase{{"Escape"}, "\x1b"}, KeyCase{{"Tab"}, "\t"},
        KeyCase{{"Backspace"}, "\b"}, KeyCase{{"ArrowUp"}, extended(72)},
        KeyCase{{"ArrowDown"}, extended(80)}, KeyCase{{"ArrowLeft"}, extended(75)},
        KeyCase{{"ArrowRight"}, extended(77)}, KeyCase{{"Home"}, extended(71)},
        KeyCase{{"End"}, extended(79)}, KeyCase{{"PageUp"}, extended(73)},
        KeyCase{{"PageDown"}, extended(81)}, KeyCase{{"Insert"}, extended(82)},
        KeyCase{{"Delete"}, extended(83)},
        // Function keys reach the program, and the browser keeps its own use of them.
        KeyCase{{"F1"}, extended(59), true}, KeyCase{{"F10"}, extended(68), true},
        KeyCase{{"F11"}, extended(static_cast<char>(133)), true},
        KeyCase{{"F12"}, extended(static_cast<char>(134)), true},
        // Shortcuts, modifier keys alone, characters beyond ASCII and dead keys are not the program's.
        KeyCase{{"r", true}, std::nullopt}, KeyCase{{"ArrowLeft", false, true}, std::nullopt},
        KeyCase{{"c", false, false, true}, std::nullopt}, KeyCase{{"Shift"}, std::nullopt},
        KeyCase{{"Control"}, std::nullopt}, KeyCase{{"é"}, std::nullopt}, KeyCase{{"Dead"}, std::nullopt},
        KeyCase{{"Unidentified"}, std::nullopt}, KeyCase{{""}, std::nullopt}));

}  // namespace
}  // namespace platform::web
