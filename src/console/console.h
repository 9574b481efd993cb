#pragma once
// Console input and prompts: key reading with the mouse buttons folded in, pauses, the keyboard
// repeat setting, yes/no questions, digit choices, the press-any-key line and the message line.
//
// Every routine that waits does so through the machine's host: nothing spins a core.
#include <cstdint>
#include <functional>
#include <string>

#include "console/colour_style.h"
#include "mmouse/mouse_interface.h"
#include "platform/machine.h"

namespace console {

// The shared values the console reads and writes, owned by the program.
struct ConsoleShared {
  std::int16_t& MousePresent;
  std::string& MessageText;
  std::int16_t& TextColumns;
  const ColourStyleTable& ColourStyles;
};

class Console {
 public:
  Console(platform::Machine& machine, mmouse::MouseInterface& mouse, ConsoleShared shared);

  // One poll; outputs not set in a case keep the caller's values.
  void ReadKey(std::string& key, std::int16_t& code, std::int16_t& letter, std::int16_t& digit);
  // The buttons in mask have already been acted on (the drawing loop's ESC chord): ReadKey takes
  // no button as a new press until they have all been released.
  void ButtonsAlreadyTaken(std::int16_t mask);
  // Returns once the time-of-day clock has moved on by more than seconds (also across midnight).
  void Pause(float seconds);
  // Programs the keyboard's repeat byte; on failure shows the keyboard message and sets value
  // kNormalKeyRepeat.
  void SetKeyRepeat(std::int16_t& value);

  void AskYesNo(std::string& answer, std::int16_t& letter, std::int16_t& code);
  // Asks the yes/no question printed at the cursor: answer "N" for a default-No question, anything
  // else for default Yes. Returns the answer's letter. Each question starts from no letter, so an
  // ENTER typed ahead takes the default and never the letter of the question before.
  std::string AskQuestion(std::string answer);
  void ChooseKey(std::string& key, std::int16_t& code, std::int16_t& letter, std::int16_t& digit);
  void WaitForKey(std::string& key, std::int16_t row, std::int16_t width);

  void ShowMessage(std::int16_t& width, std::string& text, std::int16_t row, std::int16_t& letter,
                   float alarm, float style);
  void ClearToColumn(std::int16_t column, float style);
  // The message line as every caller shows MessageText: on row 24, in the message style, with the
  // alarm whatever the sound mode.
  void ShowMessageText();

 private:
  // The mouse half of an empty poll: a new press becomes a key (see ReadKey).
  void FoldInButtons(std::string& key, std::int16_t& code, std::int16_t& letter);
  // Calls pollOnce until it returns true, letting the host wait for input after each miss.
  void PollUntil(const std::function<bool()>& pollOnce);
  // Text colours from the style table; the style is rounded to the nearest index.
  void UseStyle(float style);
  // The keyboard refused the repeat setting: tell the user and fall back to the normal repeat.
  void KeyboardRefused(std::int16_t& value);

  platform::Machine& machine_;
  mmouse::MouseInterface& mouse_;
  ConsoleShared shared_;
  int previousMask_ = 0;
};

// The letter of a poll that brought no letter.
inline constexpr std::int16_t kNoLetter = '_';

// The keyboard's usual repeat byte: 500 ms before repeating, then 10 a second.
inline constexpr std::int16_t kNormalKeyRepeat = 44;

inline constexpr const char* kKeyboardRefused = "< Sorry!  Unable to use non-standard keyboard! >";

}  // namespace console
