/*
 * Asks for keys on the screen: yes/no answers, a choice from a list, and the press-any-key line.
 * Each prompt hands PollUntil a test built on ReadKey, so the host waits between misses. Arguments
 * work both ways: answer and key first select the default or the allowed characters, then carry
 * the result back.
 */
#include <algorithm>
#include <string>

#include "console/console.h"
#include "platform/input/key_codes.h"

namespace console {
namespace {

constexpr const char* kDefaultNoSuffix = " (y/N)?   ";
constexpr const char* kDefaultYesSuffix = " (Y/n)?   ";
constexpr const char* kPressAnyKey = " < Press any <KEY> to continue > ";
using platform::keys::kEnter;
using platform::keys::kEscape;

std::string Letter(std::int16_t letter) { return std::string(1, static_cast<char>(letter)); }

std::string UpperCase(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - ('a' - 'A'));
  }
  return text;
}

// Only keys that type something are echoed: not Enter, Esc or the buttons that stand for them.
bool Echoed(std::int16_t code) { return code > kEscape; }

}  // namespace

void Console::AskYesNo(std::string& answer, std::int16_t& letter, std::int16_t& code) {
  platform::Screen& screen = machine_.screen;
  screen.print(answer == "N" ? kDefaultNoSuffix : kDefaultYesSuffix);
  // Onto the middle of the three trailing blanks, where the answer is echoed.
  screen.locate(screen.cursor_row(), screen.cursor_column() - 2, true);
  std::int16_t digit = 0;
  PollUntil([&] {
    ReadKey(answer, code, letter, digit);
    return letter == 'N' || letter == 'Y' || code == kEnter || code == kEscape;
  });
  // ENTER brings no letter of its own, so the answer is then whatever letter already held: from
  // AskQuestion with nothing else typed that is "_", not "Y" or "N", and the caller applies the
  // default. The left button is the exception, giving ENTER's code with the letter Y.
  answer = Letter(letter);
  if (Echoed(code)) screen.print(answer);
}

std::string Console::AskQuestion(std::string answer) {
  std::int16_t letter = kNoLetter;
  std::int16_t code = 0;
  AskYesNo(answer, letter, code);
  return answer;
}

void Console::ChooseKey(std::string& key, std::int16_t& code, std::int16_t& letter, std::int16_t& digit) {
  // Copied before polling, since ReadKey overwrites key. A key of one character or none sets no
  // limit, and any positive code is accepted.
  const std::string allowed = key.size() > 1 ? UpperCase(key) : std::string();
  PollUntil([&] {
    ReadKey(key, code, letter, digit);
    std::size_t found = code > 0 ? 1 : 0;
    if (found > 0) {
      // ENTER and ESC also pass through here and leave something other than a choice in key, so
      // callers test code first.
      key = Letter(letter);
      if (!allowed.empty()) found = allowed.find(key) + 1;  // npos + 1 is 0: not allowed
    }
    return found > 0 || code == kEnter || code == kEscape;
  });
  if (Echoed(code)) machine_.screen.print(key);
}

void Console::WaitForKey(std::string& key, std::int16_t row, std::int16_t width) {
  platform::Screen& screen = machine_.screen;
  const int notedRow = screen.cursor_row();
  const int notedColumn = screen.cursor_column();
  const std::string blankRow(static_cast<std::size_t>(std::max<int>(width, 0)), ' ');
  screen.locate(row, 1, false);
  screen.print(blankRow);
  // At width 80 the 33 characters cover columns 24 to 56, leaving 23 columns free on the left and
  // 24 on the right.
  screen.locate(row, width == 80 ? 24 : 4);
  screen.print(kPressAnyKey);
  std::int16_t code = 0, letter = 0, digit = 0;
  PollUntil([&] {
    ReadKey(key, code, letter, digit);
    return code != 0;
  });
  screen.set_text_colours(std::nullopt, 0);
  screen.locate(row, 1, false);
  screen.print(blankRow);
  screen.locate(notedRow, notedColumn, false);
}

}  // namespace console
