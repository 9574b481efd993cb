#include "console/console.h"

namespace console {
namespace {

// The keyboard's typematic command; the repeat byte follows it.
constexpr unsigned char kSetTypematic = 0xF3;

}  // namespace

void Console::SetKeyRepeat(std::int16_t& value) {
  while (!machine_.read_key().empty()) {
  }
  Pause(0.5f);
  // A keyboard that refuses the command refuses its repeat byte too: the user is told once.
  const bool refused = !machine_.keyboard.send(kSetTypematic);
  if (refused) KeyboardRefused(value);
  Pause(0.1f);
  if (!machine_.keyboard.send(static_cast<unsigned char>(value & 0xFF)) && !refused) KeyboardRefused(value);
  Pause(0.5f);
}

void Console::KeyboardRefused(std::int16_t& value) {
  shared_.MessageText = kKeyboardRefused;
  ShowMessageText();
  value = kNormalKeyRepeat;
}

}  // namespace console
