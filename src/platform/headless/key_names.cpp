/*
 * Turns a key's name in a script into the text it types and the id of its physical key.
 * key_by_name tries single characters, named characters, Ctrl combinations and extended keys in
 * that order, and the first match wins. Character keys use the upper-case character as id and
 * extended keys add their scan code to 256, which keeps the two ranges apart.
 */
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
    // The casts matter: std::tolower is undefined for a negative char.
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

KeyName character_key(char c) {
  // Both cases of a letter come from the same physical key.
  return KeyName{std::string(1, c), std::toupper(static_cast<unsigned char>(c))};
}

bool starts_with_name(std::string_view name, std::string_view prefix) {
  return name.size() >= prefix.size() && same_name(name.substr(0, prefix.size()), prefix);
}

// Ctrl+LETTER, also Ctrl+Shift+LETTER: the letter's control character (Ctrl+Z is 26), from the
// letter's key.
std::optional<KeyName> control_key(std::string_view name) {
  constexpr std::string_view kCtrl = "Ctrl+";
  constexpr std::string_view kShift = "Shift+";
  if (!starts_with_name(name, kCtrl)) return std::nullopt;
  name.remove_prefix(kCtrl.size());
  // Shift is accepted only after Ctrl and changes nothing: Ctrl+C and Ctrl+Shift+c both give
  // character 3 (67 - 65 + 1) with id 67.
  if (starts_with_name(name, kShift)) name.remove_prefix(kShift.size());
  if (name.size() != 1 || std::isalpha(static_cast<unsigned char>(name[0])) == 0) return std::nullopt;
  const int letter = std::toupper(static_cast<unsigned char>(name[0]));
  return KeyName{std::string(1, static_cast<char>(letter - 'A' + 1)), letter};
}

}  // namespace

std::optional<KeyName> key_by_name(std::string_view name) {
  // Comes first so that a single character keeps its case: "a" and "A" type different text, both
  // with id 65.
  if (name.size() == 1 && name[0] >= ' ' && name[0] <= '~') return character_key(name[0]);
  for (const NamedCharacter& key : kNamedCharacters) {
    if (same_name(key.name, name)) return character_key(key.character);
  }
  if (std::optional<KeyName> key = control_key(name)) return key;
  for (const keys::NamedExtendedKey& key : keys::kNamedExtendedKeys) {
    if (same_name(key.name, name))
      return KeyName{keys::extended_key(key.scan_code), kExtendedIdBase + key.scan_code};
  }
  return std::nullopt;
}

}  // namespace platform::headless
