// The script's names for keys typed with Ctrl.
#include <gtest/gtest.h>

#include <string>

#include "platform/headless/script.h"

namespace platform::headless {
namespace {

// The expected text is the letter's place in the alphabet: Z is the 26th, so 0x1a, and H the 8th,
// so a backspace. Neither the case nor an added Shift changes it.
TEST(ControlKeyNames, GiveTheLettersControlCharacterFromTheLettersKey) {
  const struct {
    const char* name;
    char text;
  } kCases[] = {
      {"Ctrl+Z", '\x1a'}, {"ctrl+z", '\x1a'}, {"Ctrl+Shift+Z", '\x1a'}, {"CTRL+SHIFT+z", '\x1a'},
      {"Ctrl+Y", '\x19'}, {"Ctrl+A", '\x01'}, {"Ctrl+H", '\b'},
  };
  for (const auto& [name, text] : kCases) {
    ASSERT_TRUE(key_by_name(name)) << name;
    EXPECT_EQ(key_by_name(name)->text, std::string(1, text)) << name;
  }
  EXPECT_EQ(key_by_name("Ctrl+Z")->key_id, key_by_name("z")->key_id) << "held, it is the Z key";

  // A digit, a named key, two letters or nothing after the prefix gives no key, nor does Shift
  // without Ctrl.
  for (const char* unknown : {"Ctrl+", "Ctrl+1", "Ctrl+Up", "Ctrl+ZZ", "Shift+Z", "Ctrl+Shift+", "Ctrl Z"}) {
    EXPECT_FALSE(key_by_name(unknown)) << unknown;
  }
}

}  // namespace
}  // namespace platform::headless
