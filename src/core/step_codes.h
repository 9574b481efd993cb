#pragma once
// StepCodes: what one step of the drawing loop is. A one-character key gives its character code
// (letters in upper case), an extended key 255 plus its scan code, the mouse 500, nothing 0.
#include <cstdint>
#include <string_view>

#include "platform/input/key_codes.h"

namespace core::step {

inline constexpr std::int16_t kNothing = 0;
inline constexpr std::int16_t kBackspace = platform::keys::kBackspace;
inline constexpr std::int16_t kCtrlS = 19;
inline constexpr std::int16_t kCtrlY = 25;
inline constexpr std::int16_t kCtrlZ = 26;  // also with Shift
inline constexpr std::int16_t kEnter = platform::keys::kEnter;
inline constexpr std::int16_t kEscape = platform::keys::kEscape;
inline constexpr std::int16_t kSpace = 32;
inline constexpr std::int16_t kAsterisk = 42;
inline constexpr std::int16_t kPlus = 43;
inline constexpr std::int16_t kMinus = 45;
inline constexpr std::int16_t kPeriod = 46;
inline constexpr std::int16_t kSlash = 47;
inline constexpr std::int16_t kDigit0 = 48;
inline constexpr std::int16_t kDigit1 = 49;
inline constexpr std::int16_t kDigit2 = 50;
inline constexpr std::int16_t kDigit3 = 51;
inline constexpr std::int16_t kDigit4 = 52;
inline constexpr std::int16_t kDigit5 = 53;
inline constexpr std::int16_t kDigit6 = 54;
inline constexpr std::int16_t kDigit7 = 55;
inline constexpr std::int16_t kDigit8 = 56;
inline constexpr std::int16_t kDigit9 = 57;
inline constexpr std::int16_t kEquals = 61;
inline constexpr std::int16_t kLetterB = 66;
inline constexpr std::int16_t kLetterF = 70;
inline constexpr std::int16_t kLetterL = 76;
inline constexpr std::int16_t kLetterM = 77;
inline constexpr std::int16_t kLetterO = 79;
inline constexpr std::int16_t kLetterP = 80;
inline constexpr std::int16_t kLetterS = 83;
inline constexpr std::int16_t kBackslash = 92;
inline constexpr std::int16_t kUnderscore = 95;
inline constexpr std::int16_t kHome = platform::keys::extended_code(platform::keys::kHome);
inline constexpr std::int16_t kUp = platform::keys::extended_code(platform::keys::kUp);
inline constexpr std::int16_t kPgUp = platform::keys::extended_code(platform::keys::kPgUp);
inline constexpr std::int16_t kLeft = platform::keys::extended_code(platform::keys::kLeft);
inline constexpr std::int16_t kRight = platform::keys::extended_code(platform::keys::kRight);
inline constexpr std::int16_t kEnd = platform::keys::extended_code(platform::keys::kEnd);
inline constexpr std::int16_t kDown = platform::keys::extended_code(platform::keys::kDown);
inline constexpr std::int16_t kPgDn = platform::keys::extended_code(platform::keys::kPgDn);
inline constexpr std::int16_t kIns = platform::keys::extended_code(platform::keys::kIns);
inline constexpr std::int16_t kDel = platform::keys::extended_code(platform::keys::kDel);
inline constexpr std::int16_t kMouseMove = 500;

// Codes from here up are never stored as command rows: moves survive as positions instead.
inline constexpr std::int16_t kFirstUnrecorded = 300;

// The code of a key as the keyboard gives it: "" (0), one character, or a zero character and the
// scan code.
std::int16_t DecodeKey(std::string_view key);

}  // namespace core::step
