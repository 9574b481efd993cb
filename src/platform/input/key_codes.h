#pragma once
// The keys the program knows by name, as every host delivers them and the program decodes them.
//
// A key reaches the keyboard buffer as its text (see Keyboard): one character, or, for an
// extended key, a zero character followed by the key's PC scan code. The program then gives each
// key a code: the character's code (1..255), or 255 plus the scan code for an extended key. A host
// turns its own key events into these texts through this table and nothing else; the program takes
// its codes for the named keys from here.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform::keys {

// Keys that arrive as one control character.
inline constexpr char kEnter = '\r';
inline constexpr char kEscape = '\x1b';
inline constexpr char kTab = '\t';
inline constexpr char kBackspace = '\b';

// The PC scan codes of the extended keys.
inline constexpr unsigned char kF1 = 59;  // F1..F10 are 59..68
inline constexpr unsigned char kF10 = 68;
inline constexpr unsigned char kHome = 71;
inline constexpr unsigned char kUp = 72;
inline constexpr unsigned char kPgUp = 73;
inline constexpr unsigned char kLeft = 75;
inline constexpr unsigned char kRight = 77;
inline constexpr unsigned char kEnd = 79;
inline constexpr unsigned char kDown = 80;
inline constexpr unsigned char kPgDn = 81;
inline constexpr unsigned char kIns = 82;
inline constexpr unsigned char kDel = 83;
inline constexpr unsigned char kF11 = 133;
inline constexpr unsigned char kF12 = 134;

// The scan code of function key n (1..12).
constexpr unsigned char function_key(int n) {
  return n <= 10 ? static_cast<unsigned char>(kF1 + n - 1) : static_cast<unsigned char>(kF11 + n - 11);
}

// The text of an extended key: a zero character and the scan code ("\0H" for Up).
inline std::string extended_key(unsigned char scan_code) {
  return std::string{'\0', static_cast<char>(scan_code)};
}

// The program's code of an extended key is its scan code plus this.
inline constexpr int kExtendedCodeOffset = 255;

constexpr std::int16_t extended_code(unsigned char scan_code) {
  return static_cast<std::int16_t>(scan_code + kExtendedCodeOffset);
}

// Every extended key by its name, as scripts write them.
struct NamedExtendedKey {
  std::string_view name;
  unsigned char scan_code;
};

inline constexpr std::array kNamedExtendedKeys{
    NamedExtendedKey{"Up", kUp},
    NamedExtendedKey{"Down", kDown},
    NamedExtendedKey{"Left", kLeft},
    NamedExtendedKey{"Right", kRight},
    NamedExtendedKey{"Home", kHome},
    NamedExtendedKey{"End", kEnd},
    NamedExtendedKey{"PgUp", kPgUp},
    NamedExtendedKey{"PgDn", kPgDn},
    NamedExtendedKey{"Ins", kIns},
    NamedExtendedKey{"Del", kDel},
    NamedExtendedKey{"F1", kF1},
    NamedExtendedKey{"F2", function_key(2)},
    NamedExtendedKey{"F3", function_key(3)},
    NamedExtendedKey{"F4", function_key(4)},
    NamedExtendedKey{"F5", function_key(5)},
    NamedExtendedKey{"F6", function_key(6)},
    NamedExtendedKey{"F7", function_key(7)},
    NamedExtendedKey{"F8", function_key(8)},
    NamedExtendedKey{"F9", function_key(9)},
    NamedExtendedKey{"F10", kF10},
    NamedExtendedKey{"F11", kF11},
    NamedExtendedKey{"F12", kF12},
};

}  // namespace platform::keys
