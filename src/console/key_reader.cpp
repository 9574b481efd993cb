#include <string>

#include "console/console.h"
#include "platform/input/key_codes.h"
#include "platform/input/mouse.h"

namespace console {
namespace {

constexpr std::int16_t kNothing = 0;
constexpr std::int16_t kSpace = ' ';
using platform::keys::kEnter;
using platform::keys::kEscape;
// After a new press, a second button that follows within this time still makes a chord.
constexpr float kChordWindowS = 0.25f;
constexpr int kLeftAndRight = platform::kLeftButton | platform::kRightButton;

struct ButtonKey {
  std::int16_t code;
  std::int16_t letter;
};

// Left answers yes, right no, both escape; the middle button is Enter without a yes.
ButtonKey KeyOfButtons(int mask) {
  switch (mask) {
    case platform::kLeftButton: return {kEnter, 'Y'};
    case platform::kRightButton: return {kSpace, 'N'};
    case kLeftAndRight: return {kEscape, kEscape};
    case platform::kMiddleButton: return {kEnter, 'X'};
    default: return {kNothing, kNoLetter};
  }
}

}  // namespace

void Console::ReadKey(std::string& key, std::int16_t& code, std::int16_t& letter, std::int16_t& digit) {
  key = machine_.read_key();
  if (key.empty()) {
    digit = 0;
    code = kNothing;
    letter = kNoLetter;
    if (shared_.MousePresent != 0) FoldInButtons(key, code, letter);
    return;
  }
  if (key.size() > 1) {
    key.erase(0, 1);
    code = platform::keys::extended_code(static_cast<unsigned char>(key[0]));
    return;
  }
  const int character = static_cast<unsigned char>(key[0]);
  code = static_cast<std::int16_t>(character);
  if (character >= '0' && character <= '9') digit = static_cast<std::int16_t>(character - '0');
  // Control characters (Enter, Tab, Backspace...) are no letters.
  if (character > 26) letter = static_cast<std::int16_t>(character);
  if (letter >= 'a' && letter <= 'z') letter = static_cast<std::int16_t>(letter - ('a' - 'A'));
}

void Console::ButtonsAlreadyTaken(std::int16_t mask) { previousMask_ = mask; }

void Console::FoldInButtons(std::string& key, std::int16_t& code, std::int16_t& letter) {
  std::int16_t leftPressed = 0, middlePressed = 0, rightPressed = 0, mask = 0;
  mouse_.ReadMouseButtons(leftPressed, middlePressed, rightPressed, mask);
  // Only a press after a poll with every button up is new: a held button answers once.
  if (previousMask_ == 0 && mask != 0) {
    const ButtonKey pressed = KeyOfButtons(mask);
    code = pressed.code;
    letter = pressed.letter;
    int seen = mask;
    if (code != kEscape) {
      Pause(kChordWindowS);
      std::int16_t later = 0;
      mouse_.ReadMouseButtons(leftPressed, middlePressed, rightPressed, later);
      seen |= later;
      if ((seen & kLeftAndRight) == kLeftAndRight) code = letter = kEscape;
    }
    previousMask_ = seen;
  } else {
    previousMask_ = mask;
  }
  key = std::string(1, static_cast<char>(letter));
}

}  // namespace console
