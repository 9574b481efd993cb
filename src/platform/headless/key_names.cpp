#include <algorithm>
#include <array>
#include <cctype>

#include "platform/headless/script.h"

namespace platform::headless {
namespace {

// Extended keys come as a zero character and the scan code; their ids sit above the characters.
constexpr int kExtendedIdBase = 256;

struct NamedKey {
  std::string_view name;
  char code;  // the character, or the scan code of an extended key
  bool extended;
};

constexpr std::array kNamedKeys{
    NamedKey{"Enter", 13, false},
    NamedKey{"Esc", 27, false},
    NamedKey{"Space", ' ', false},
    NamedKey{"Tab", 9, false},
    NamedKey{"Backspace", 8, false},
    NamedKey{"Up", 0x48, true},
    NamedKey{"Down", 0x50, true},
    NamedKey{"Left", 0x4B, true},
    NamedKey{"Right", 0x4D, true},
    NamedKey{"Home", 0x47, true},
    NamedKey{"End", 0x4F, true},
    NamedKey{"PgUp", 0x49, true},
    NamedKey{"PgDn", 0x51, true},
    NamedKey{"Ins", 0x52, true},
    NamedKey{"Del", 0x53, true},
    NamedKey{"F1", 0x3B, true},
    NamedKey{"F2", 0x3C, true},
    NamedKey{"F3", 0x3D, true},
    NamedKey{"F4", 0x3E, true},
    NamedKey{"F5", 0x3F, true},
    NamedKey{"F6", 0x40, true},
    NamedKey{"F7", 0x41, true},
    NamedKey{"F8", 0x42, true},
    NamedKey{"F9", 0x43, true},
    NamedKey{"F10", 0x44, true},
    NamedKey{"F11", static_cast<char>(0x85), true},
    NamedKey{"F12", static_cast<char>(0x86), true},
};

bool same_name(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

KeyName character_key(char c) {
  // Both cases of a letter come from the same physical key.
  return KeyName{std::string(1, c), std::toupper(static_cast<unsigned char>(c))};
}

}  // namespace

std::optional<KeyName> key_by_name(std::string_view name) {
  if (name.size() == 1 && name[0] >= ' ' && name[0] <= '~') return character_key(name[0]);
  for (const NamedKey& key : kNamedKeys) {
    if (!same_name(key.name, name)) continue;
    if (!key.extended) return character_key(key.code);
    return KeyName{std::string{'\0', key.code}, kExtendedIdBase + static_cast<unsigned char>(key.code)};
  }
  return std::nullopt;
}

}  // namespace platform::headless
