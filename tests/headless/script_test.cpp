/*
 * Checks how a script's text becomes steps. A key's name is looked up to give the text it types
 * and an id for the physical key, and the parser puts such keys, times, positions and button masks
 * into a list of steps, or returns the first error with its line and no steps. Small builders make
 * the expected steps, so that a whole script is compared at once.
 */
#include "platform/headless/script.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/input/mouse.h"

namespace platform::headless {
namespace {

using Kind = ScriptStep::Kind;

// The name has to be one that key_by_name knows, because the result is dereferenced without a
// check.
ScriptStep key(Kind kind, const char* name, double seconds = 0) {
  return ScriptStep{.kind = kind, .key = *key_by_name(name), .seconds = seconds};
}

ScriptStep wait(double seconds) { return ScriptStep{.kind = Kind::Wait, .seconds = seconds}; }

ScriptStep button(Kind kind, int mask) { return ScriptStep{.kind = kind, .mask = mask}; }

TEST(KeyByName, GivesTheKeyboardsTextAndOneIdForEachPhysicalKey) {
  // An extended key's text is a zero character and then its scan code, here 72, the letter H. The
  // explicit length keeps the zero from ending the string.
  EXPECT_EQ(key_by_name("Up")->text, std::string("\0H", 2));
  EXPECT_EQ(key_by_name("Del")->text, std::string("\0S", 2));
  EXPECT_EQ(key_by_name("F1")->text, std::string("\0;", 2));
  EXPECT_EQ(key_by_name("F12")->text, std::string("\0\x86", 2));
  EXPECT_EQ(key_by_name("Enter")->text, "\r");
  EXPECT_EQ(key_by_name("Esc")->text, "\x1b");
  EXPECT_EQ(key_by_name("a")->text, "a");
  EXPECT_EQ(key_by_name("A")->text, "A");
  // Names in any case; a letter's two cases are one key, so holding one is holding the other.
  EXPECT_EQ(key_by_name("pgdn"), key_by_name("PgDn"));
  EXPECT_EQ(key_by_name("a")->key_id, key_by_name("A")->key_id);
  EXPECT_EQ(key_by_name("Space")->key_id, key_by_name(" ")->key_id);
  // The zero character of an extended key must not make different keys one.
  EXPECT_NE(key_by_name("Up")->key_id, key_by_name("Down")->key_id);
  // Up's text ends in H, so an id made from the last character alone would take the arrow for the
  // letter.
  EXPECT_NE(key_by_name("Up")->key_id, key_by_name("H")->key_id);

  // The last two are a control character and a two-byte UTF-8 letter; neither is a key's name,
  // though each is a single character.
  for (const char* unknown : {"", "Foo", "ab", "F13", "\x7f", "\xc3\xa9"}) {
    EXPECT_FALSE(key_by_name(unknown)) << unknown;
  }
}

// Every extended key's name and the scan code the keyboard sends for it, written out here so that
// a slip in the shared key table shows.
TEST(KeyByName, GivesEveryExtendedKeyItsScanCode) {
  const std::pair<const char*, int> kScanCodes[] = {
      {"Up", 72},   {"Down", 80}, {"Left", 75}, {"Right", 77}, {"Home", 71}, {"End", 79},
      {"PgUp", 73}, {"PgDn", 81}, {"Ins", 82},  {"Del", 83},   {"F1", 59},   {"F2", 60},
      {"F3", 61},   {"F4", 62},   {"F5", 63},   {"F6", 64},    {"F7", 65},   {"F8", 66},
      {"F9", 67},   {"F10", 68},  {"F11", 133}, {"F12", 134},
  };
  for (const auto& [name, scan_code] : kScanCodes) {
    // The cast is needed because an int inside the braces would be a narrowing conversion. The
    // list of characters also keeps the leading zero in the string.
    EXPECT_EQ(key_by_name(name)->text, std::string({'\0', static_cast<char>(scan_code)})) << name;
  }
  EXPECT_EQ(key_by_name("Tab")->text, "\t");
  EXPECT_EQ(key_by_name("Backspace")->text, "\b");
}

TEST(ParseScript, TurnsEveryCommandIntoItsSteps) {
  // A # opens a comment at the start of a line or after the arguments, but it is the argument
  // itself in "key #" and part of the path in the drop command, which keeps its spaces too. Lines
  // may end with or without a carriage return.
  const ParsedScript parsed = parse_script(
      "# a comment line\r\n"
      "\n"
      "key Right 3   # a trailing comment\r\n"
      "key #\n"
      "press esc\n"
      "hold Up 1.5\n"
      "type a B\n"
      "   wait 0.25\n"
      "idle\n"
      "mouse -5 700\n"
      "button right click\n"
      "button middle down\n"
      "button left up\n"
      "drop my drawings/a #1.dwg");
  ASSERT_FALSE(parsed.error) << parsed.error->message;
  // The repeat count stays within one step; it does not turn into three steps.
  ScriptStep right_three_times = key(Kind::Key, "Right");
  right_three_times.count = 3;
  // One line can give several steps: type makes a key step for each character, the blank included,
  // and click makes a press, a wait of kClickHoldS and a release.
  const Script expected{
      right_three_times,
      key(Kind::Key, "#"),
      key(Kind::Press, "Esc"),
      key(Kind::Hold, "Up", 1.5),
      key(Kind::Key, "a"),
      key(Kind::Key, "Space"),
      key(Kind::Key, "B"),
      wait(0.25),
      ScriptStep{.kind = Kind::Idle},
      ScriptStep{.kind = Kind::MouseMove, .x = -5, .y = 700},
      button(Kind::ButtonDown, kRightButton),
      wait(kClickHoldS),
      button(Kind::ButtonUp, kRightButton),
      button(Kind::ButtonDown, kMiddleButton),
      button(Kind::ButtonUp, kLeftButton),
      ScriptStep{.kind = Kind::Drop, .path = "my drawings/a #1.dwg"},
  };
  EXPECT_EQ(parsed.script, expected);
}

TEST(ParseScript, ReportsTheFirstErrorWithItsLine) {
  struct Case {
    const char* text;
    int line;
    const char* message;
  };
  const Case cases[] = {
      {"jump 3", 1, "unknown command 'jump'"},
      {"key A\n\nkey Hyper", 3, "unknown key name 'Hyper'"},
      {"key", 1, "missing argument (key NAME [COUNT])"},
      {"key A 2 3", 1, "extra argument '3'"},
      {"key A 0", 1, "bad number '0'"},
      {"key A 10001", 1, "bad number '10001'"},
      {"key A 99999999999999999999", 1, "bad number '99999999999999999999'"},
      {"key A two", 1, "bad number 'two'"},
      {"press", 1, "missing argument (press NAME)"},
      {"hold A", 1, "missing argument (hold NAME SECONDS)"},
      {"hold A -1", 1, "bad number '-1'"},
      {"wait", 1, "missing argument (wait SECONDS)"},
      {"wait 1s", 1, "bad number '1s'"},
      {"wait nan", 1, "bad number 'nan'"},
      {"wait inf", 1, "bad number 'inf'"},
      {"wait 1e999", 1, "bad number '1e999'"},
      {"wait 1 2", 1, "extra argument '2'"},
      {"idle 1", 1, "extra argument '1'"},
      {"mouse 10", 1, "missing argument (mouse X Y)"},
      {"mouse 10 1.5", 1, "bad number '1.5'"},
      {"button left", 1, "missing argument (button left|right|middle down|up|click)"},
      {"button top click", 1, "unknown button 'top'"},
      {"button left press", 1, "unknown button action 'press'"},
      {"type", 1, "missing argument (type TEXT)"},
      {"drop", 1, "missing argument (drop PATH)"},
      {"type caf\xc3\xa9", 1, "cannot type the character 0xC3"},
      {"wait 1\nwait x\njump", 2, "bad number 'x'"},
  };
  for (const Case& c : cases) {
    const ParsedScript parsed = parse_script(c.text);
    // Stops the test here if there is no error, as the lines below dereference it.
    ASSERT_TRUE(parsed.error) << c.text;
    EXPECT_EQ(parsed.error->line, c.line) << c.text;
    EXPECT_EQ(parsed.error->message, c.message) << c.text;
    EXPECT_TRUE(parsed.script.empty()) << c.text;
  }
}

}  // namespace
}  // namespace platform::headless
