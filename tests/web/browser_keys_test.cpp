#include "platform/web/browser_keys.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/input/key_codes.h"
#include "support/case_name.h"

namespace platform::web {
namespace {

struct KeyCase {
  const char* name;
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
        KeyCase{"a", {"a"}, "a"}, KeyCase{"A", {"A"}, "A"}, KeyCase{"Plus", {"+"}, "+"},
        KeyCase{"Space", {" "}, " "}, KeyCase{"Tilde", {"~"}, "~"},
        // AltGr characters arrive without Ctrl and Alt (the page leaves them out).
        KeyCase{"AltGrAt", {"@"}, "@"},
        // Named keys, the keypad's movement keys among them (NumLock off gives these names).
        KeyCase{"Enter", {"Enter"}, "\r"}, KeyCase{"Escape", {"Escape"}, "\x1b"},
        KeyCase{"Tab", {"Tab"}, "\t"},
        KeyCase{"ShiftTabLeavesThePicture", {"Tab", false, false, false, true}, std::nullopt},
        KeyCase{"Backspace", {"Backspace"}, "\b"}, KeyCase{"Up", {"ArrowUp"}, extended_key(keys::kUp)},
        KeyCase{"Down", {"ArrowDown"}, extended_key(keys::kDown)},
        KeyCase{"Left", {"ArrowLeft"}, extended_key(keys::kLeft)},
        KeyCase{"Right", {"ArrowRight"}, extended_key(keys::kRight)},
        KeyCase{"Home", {"Home"}, extended_key(keys::kHome)},
        KeyCase{"End", {"End"}, extended_key(keys::kEnd)},
        KeyCase{"PgUp", {"PageUp"}, extended_key(keys::kPgUp)},
        KeyCase{"PgDn", {"PageDown"}, extended_key(keys::kPgDn)},
        KeyCase{"Ins", {"Insert"}, extended_key(keys::kIns)},
        KeyCase{"Del", {"Delete"}, extended_key(keys::kDel)},
        // Function keys reach the program, and the browser keeps its own use of them.
        KeyCase{"F1", {"F1"}, extended_key(keys::kF1), true},
        KeyCase{"F10", {"F10"}, extended_key(keys::kF10), true},
        KeyCase{"F11", {"F11"}, extended_key(keys::kF11), true},
        KeyCase{"F12", {"F12"}, extended_key(keys::kF12), true},
        // Undo and redo, in either case (Shift or CapsLock); no other Ctrl key.
        KeyCase{"CtrlZ", {"z", true}, "\x1a"}, KeyCase{"CtrlShiftZ", {"Z", true, false, false, true}, "\x1a"},
        KeyCase{"CtrlY", {"y", true}, "\x19"}, KeyCase{"CtrlCapsY", {"Y", true}, "\x19"},
        KeyCase{"CtrlShiftY", {"Y", true, false, false, true}, std::nullopt},
        KeyCase{"CtrlAltZ", {"z", true, true}, std::nullopt},
        KeyCase{"MetaZ", {"z", false, false, true}, std::nullopt},
        // Shortcuts, modifier keys alone, characters beyond ASCII and dead keys are not the program's.
        KeyCase{"CtrlR", {"r", true}, std::nullopt},
        KeyCase{"AltLeft", {"ArrowLeft", false, true}, std::nullopt},
        KeyCase{"MetaC", {"c", false, false, true}, std::nullopt},
        KeyCase{"ShiftAlone", {"Shift"}, std::nullopt}, KeyCase{"ControlAlone", {"Control"}, std::nullopt},
        KeyCase{"EAcute", {"é"}, std::nullopt}, KeyCase{"DeadKey", {"Dead"}, std::nullopt},
        KeyCase{"Unidentified", {"Unidentified"}, std::nullopt}, KeyCase{"Empty", {""}, std::nullopt}),
    test_support::CaseName());

}  // namespace
}  // namespace platform::web
