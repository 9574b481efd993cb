#include "console/console.h"

namespace console {
namespace {

// The keyboard's typematic command; the repeat byte follows it.
constexpr unsigned char kSetTypematic = 0xF3;
// 500 ms before repeating, then 10 a second: the keyboard's usual setting.
constexpr std::int16_t kNormalRepeat = 44;
constexpr std::int16_t kMessageRow = 24;
constexpr float kAlwaysAlarm = 2;
constexpr float kMessageStyle = 5;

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
  std::int16_t unread = 0;
  ShowMessage(shared_.TextColumns, shared_.MessageText, kMessageRow, unread, kAlwaysAlarm, kMessageStyle);
  value = kNormalRepeat;
}

}  // namespace console
