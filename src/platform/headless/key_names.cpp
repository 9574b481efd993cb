#include <algorithm>
#include <array>
#include <cctype>

#include "platform/headless/script.h"
#include "platform/input/key_codes.h"

namespace platform::headless {
namespace {

// Extended keys' ids sit above the characters.
constexpr int kExtendedIdBase = 256;

struct NamedCharacter {
  std::string_view name;
  char character;
};

constexpr std::array kNamedCharacters{
    NamedCharacter{"Enter", keys::kEnter},
    NamedCharacter{"Esc", keys::kEscape},
    NamedCharacter{"Space", ' '},
    NamedCharacter{"Tab", keys::kTab},
    NamedCharacter{"Backspace", keys::kBackspace},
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
  for (const NamedCharacter& key : kNamedCharacters) {
    if (same_name(key.name, name)) return character_key(key.character);
  }
  for (const keys::NamedExtendedKey& key : keys::kNamedExtendedKeys) {
    if (same_name(key.name, name))
      return KeyName{keys::extended_key(key.scan_code), kExtendedIdBase + key.scan_code};
  }
  return std::nullopt;
}

}  // namespace platform::headless
