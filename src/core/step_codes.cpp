/*
 * Turns a key string into its step code, folding a to z into upper case, so 'a' (97) gives 65.
 */
#include "core/step_codes.h"

namespace core::step {

std::int16_t DecodeKey(std::string_view key) {
  if (key.empty()) return kNothing;
  // Characters above 127 are codes 128..255, not negative numbers.
  if (key.size() == 1) {
    const auto character = static_cast<unsigned char>(key[0]);
    const bool lower_case = character >= 'a' && character <= 'z';
    return static_cast<std::int16_t>(lower_case ? character - ('a' - 'A') : character);
  }
  // The first character is not checked; scan code 83 gives 338.
  return platform::keys::extended_code(static_cast<unsigned char>(key[1]));
}

}  // namespace core::step
