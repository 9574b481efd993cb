/*
 * Prints one message table entry on the status row and steps through the help lines, with
 * statusIndex as the shared state between redraws and key presses.
 */
#include "core/status_line.h"

#include <algorithm>
#include <string>

#include "core/message_table.h"
#include "platform/rounding.h"
#include "sound/feedback_sounds.h"

namespace core {

namespace {

constexpr int kStatusColour = 13;
constexpr const char* kPrefix = "[ <M>ore keys: ";

// The entry statusIndex names; any value (NaN, huge, negative) picks a real entry.
int EntryIndex(float statusIndex) {
  return std::clamp<int>(platform::RoundToInt16(statusIndex), 0, kMessageCount - 1);
}

}  // namespace

void ShowStatusLine(Context& c) {
  auto& screen = c.machine.screen;
  screen.set_text_colours(kStatusColour, 0);
  screen.locate(kStatusRow, 1, false);
  const int entry = EntryIndex(c.s.statusIndex);
  screen.print(kPrefix + c.s.MessageTable[entry]);
  if (entry > kLastHelpLine) {
    // The notice stays on screen until the next redraw; without this reset, every redraw would
    // sound the alarm again.
    c.s.statusIndex = 0;
    sound::AlarmTune(c.machine.speaker, c.s.soundMode);
  }
}

Next MoreHelp(Context& c) {
  const int next = EntryIndex(c.s.statusIndex) + 1;
  c.s.statusIndex = static_cast<float>(next > kLastHelpLine ? 0 : next);
  return Next::MainLoopTop;
}

}  // namespace core
