#include "platform/web/browser_keys.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/key_codes.h"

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

using keys::extended_key;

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
        KeyCase{{"Backspace"}, "\b"}, KeyCase{{"ArrowUp"}, extended_key(keys::kUp)},
        KeyCase{{"ArrowDown"}, extended_key(keys::kDown)}, KeyCase{{"ArrowLeft"}, extended_key(keys::kLeft)},
        KeyCase{{"ArrowRight"}, extended_key(keys::kRight)}, KeyCase{{"Home"}, extended_key(keys::kHome)},
        KeyCase{{"End"}, extended_key(keys::kEnd)}, KeyCase{{"PageUp"}, extended_key(keys::kPgUp)},
        KeyCase{{"PageDown"}, extended_key(keys::kPgDn)}, KeyCase{{"Insert"}, extended_key(keys::kIns)},
        KeyCase{{"Delete"}, extended_key(keys::kDel)},
        // Function keys reach the program, and the browser keeps its own use of them.
        KeyCase{{"F1"}, extended_key(keys::kF1), true}, KeyCase{{"F10"}, extended_key(keys::kF10), true},
        KeyCase{{"F11"}, extended_key(keys::kF11), true}, KeyCase{{"F12"}, extended_key(keys::kF12), true},
        // Shortcuts, modifier keys alone, characters beyond ASCII and dead keys are not the program's.
        KeyCase{{"r", true}, std::nullopt}, KeyCase{{"ArrowLeft", false, true}, std::nullopt},
        KeyCase{{"c", false, false, true}, std::nullopt}, KeyCase{{"Shift"}, std::nullopt},
        KeyCase{{"Control"}, std::nullopt}, KeyCase{{"é"}, std::nullopt}, KeyCase{{"Dead"}, std::nullopt},
        KeyCase{{"Unidentified"}, std::nullopt}, KeyCase{{""}, std::nullopt}));

}  // namespace
}  // namespace platform::web
