/*
 * Checks how SDL key presses and typed text become what the program reads. Each table row feeds a
 * scancode, a keycode and modifiers to translate_key and compares both the kind of meaning and the
 * key string that come back. Only Kind::Key carries a string; for text, full screen and screenshot
 * it stays empty. Typed characters are tested apart, through program_characters, which drops what
 * is not printable ASCII.
 */
#include "platform/sdl/key_translation.h"

#include <gtest/gtest.h>

#include <string>

#include "support/case_name.h"

namespace platform::sdl {
namespace {

using Kind = KeyMeaning::Kind;

// Two bytes, a zero and then the scan code: extended(72) is 0x00 0x48. The braced characters keep
// the zero, where a C string would end at it. Codes above 127, such as 134 for F12, need the cast
// to fit a char.
std::string extended(int scan) { return std::string{'\0', static_cast<char>(scan)}; }

struct KeyCase {
  const char* name;
  // The place of the key on the keyboard, whatever the layout.
  SDL_Scancode scancode;
  // What the layout puts on that key; Ctrl with a letter goes by this one.
  SDL_Keycode keycode;
  // SDL's KMOD_ bits, joined with |, or 0 for none.
  Uint16 modifiers;
  Kind kind;
  std::string key;
};

class KeyTranslation : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyTranslation, GivesTheProgramItsKey) {
  const KeyCase& c = GetParam();
  const KeyMeaning meaning = translate_key(c.scancode, c.keycode, c.modifiers);
  EXPECT_EQ(meaning.kind, c.kind);
  // Compared as std::string, by length as well, so the leading zero byte of an extended key
  // counts.
  EXPECT_EQ(meaning.key, c.key);
}

constexpr Uint16 kNumLock = KMOD_NUM;

// Without Num Lock a keypad digit gives the same code as the navigation key it shares, so Keypad8
// and Up both expect 72; with Num Lock it is left to text. Keypad5 has no such partner and is text
// either way round. A Ctrl code is the letter's low five bits: z is 0x7a, which gives 0x1a. Only
// Z, Y and S are expected to give one here; Ctrl+M would otherwise be 0x0d, the same as Enter.
// Ctrl together with Alt stays text, since layouts use that pair to type characters.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTranslation,
    testing::Values(
        KeyCase{"Enter", SDL_SCANCODE_RETURN, SDLK_RETURN, 0, Kind::Key, "\r"},
        KeyCase{"KeypadEnter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, 0, Kind::Key, "\r"},
        KeyCase{"Esc", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 0, Kind::Key, "\x1b"},
        KeyCase{"Tab", SDL_SCANCODE_TAB, SDLK_TAB, 0, Kind::Key, "\t"},
        KeyCase{"Backspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, 0, Kind::Key, "\b"},
        KeyCase{"Home", SDL_SCANCODE_HOME, SDLK_HOME, 0, Kind::Key, extended(71)},
        KeyCase{"Up", SDL_SCANCODE_UP, SDLK_UP, 0, Kind::Key, extended(72)},
        KeyCase{"PgUp", SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, 0, Kind::Key, extended(73)},
        KeyCase{"Left", SDL_SCANCODE_LEFT, SDLK_LEFT, 0, Kind::Key, extended(75)},
        KeyCase{"Right", SDL_SCANCODE_RIGHT, SDLK_RIGHT, 0, Kind::Key, extended(77)},
        KeyCase{"End", SDL_SCANCODE_END, SDLK_END, 0, Kind::Key, extended(79)},
        KeyCase{"Down", SDL_SCANCODE_DOWN, SDLK_DOWN, 0, Kind::Key, extended(80)},
        KeyCase{"PgDn", SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, 0, Kind::Key, extended(81)},
        KeyCase{"Ins", SDL_SCANCODE_INSERT, SDLK_INSERT, 0, Kind::Key, extended(82)},
        KeyCase{"Del", SDL_SCANCODE_DELETE, SDLK_DELETE, 0, Kind::Key, extended(83)},
        KeyCase{"F1", SDL_SCANCODE_F1, SDLK_F1, 0, Kind::Key, extended(59)},
        KeyCase{"F10", SDL_SCANCODE_F10, SDLK_F10, 0, Kind::Key, extended(68)},
        KeyCase{"F12", SDL_SCANCODE_F12, SDLK_F12, 0, Kind::Key, extended(134)},
        KeyCase{"ShiftedArrow", SDL_SCANCODE_UP, SDLK_UP, KMOD_LSHIFT, Kind::Key, extended(72)},
        KeyCase{"Keypad8", SDL_SCANCODE_KP_8, SDLK_KP_8, 0, Kind::Key, extended(72)},
        KeyCase{"Keypad7", SDL_SCANCODE_KP_7, SDLK_KP_7, 0, Kind::Key, extended(71)},
        KeyCase{"Keypad3", SDL_SCANCODE_KP_3, SDLK_KP_3, 0, Kind::Key, extended(81)},
        KeyCase{"Keypad0", SDL_SCANCODE_KP_0, SDLK_KP_0, 0, Kind::Key, extended(82)},
        KeyCase{"KeypadPeriod", SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, 0, Kind::Key, extended(83)},
        KeyCase{"Keypad5", SDL_SCANCODE_KP_5, SDLK_KP_5, 0, Kind::Text, ""},
        KeyCase{"Keypad8NumLock", SDL_SCANCODE_KP_8, SDLK_KP_8, kNumLock, Kind::Text, ""},
        KeyCase{"Keypad0NumLock", SDL_SCANCODE_KP_0, SDLK_KP_0, kNumLock, Kind::Text, ""},
        KeyCase{"Letter", SDL_SCANCODE_A, SDLK_a, 0, Kind::Text, ""},
        KeyCase{"CtrlZ", SDL_SCANCODE_Z, SDLK_z, KMOD_LCTRL, Kind::Key, "\x1a"},
        KeyCase{"CtrlShiftZ", SDL_SCANCODE_Z, SDLK_z, KMOD_RCTRL | KMOD_LSHIFT, Kind::Key, "\x1a"},
        // The layout decides: on a German keyboard Y and Z change places.
        KeyCase{"CtrlYOnTheZKey", SDL_SCANCODE_Z, SDLK_y, KMOD_LCTRL, Kind::Key, "\x19"},
        KeyCase{"CtrlAltZ", SDL_SCANCODE_Z, SDLK_z, KMOD_LCTRL | KMOD_RALT, Kind::Text, ""},
        KeyCase{"OtherCtrlLetter", SDL_SCANCODE_A, SDLK_a, KMOD_LCTRL, Kind::Text, ""},
        KeyCase{"ShiftedDigit", SDL_SCANCODE_8, SDLK_8, KMOD_LSHIFT, Kind::Text, ""},
        KeyCase{"CtrlS", SDL_SCANCODE_S, SDLK_s, KMOD_LCTRL, Kind::Key, "\x13"},
        KeyCase{"RightCtrlS", SDL_SCANCODE_S, SDLK_s, KMOD_RCTRL, Kind::Key, "\x13"},
        KeyCase{"CtrlOtherLetter", SDL_SCANCODE_M, SDLK_m, KMOD_LCTRL, Kind::Text, ""},
        KeyCase{"F11", SDL_SCANCODE_F11, SDLK_F11, 0, Kind::ToggleFullScreen, ""},
        KeyCase{"PrintScreen", SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN, 0, Kind::Screenshot, ""},
        KeyCase{"AltEnter", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT, Kind::ToggleFullScreen, ""},
        KeyCase{"AltKeypadEnter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_RALT, Kind::ToggleFullScreen,
                ""}),
    test_support::CaseName{});

// The input is UTF-8, so one character outside ASCII is several bytes, and all of them must go. In
// the last line the three bytes of the euro sign vanish from between n and y, which stay in order.
TEST(ProgramCharacters, KeepsPrintableAsciiOnly) {
  EXPECT_EQ(program_characters("a"), "a");
  EXPECT_EQ(program_characters("+"), "+");
  EXPECT_EQ(program_characters("\xc3\xa9"), "");  // é: no code of the program's own
  EXPECT_EQ(program_characters("n\xe2\x82\xacy"), "ny");
}

}  // namespace
}  // namespace platform::sdl
