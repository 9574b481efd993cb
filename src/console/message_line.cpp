/*
 * Blinks a centred message on one row until a key or button answers or the last showing is
 * reached. ShowMessage notes the cursor, blanks the row through ClearToColumn, sounds the alarm,
 * then alternates showing and hiding, with one ReadKey poll per showing. Width and text are the
 * caller's own variables, so a width of 0 turned into 80 and a shortened text stay changed after
 * the call.
 */
#include <algorithm>
#include <string>

#include "console/console.h"
#include "platform/rounding.h"
#include "sound/feedback_sounds.h"

namespace console {
namespace {

constexpr float kBlankStyle = 10;
constexpr std::int16_t kMessageRow = 24;
constexpr float kMessageStyle = 5;
constexpr float kAlwaysAlarm = 2;
constexpr int kShowings = 4;
constexpr float kShownS = 0.75f;
constexpr float kHiddenS = 0.1f;

}  // namespace

void Console::UseStyle(float style) {
  // Every caller names a style of the table; any other number takes the nearest end of it.
  const int last = static_cast<int>(shared_.ColourStyles.size()) - 1;
  const int index = std::clamp<int>(platform::RoundToInt16(style), 0, last);
  const ColourStyle& colours = shared_.ColourStyles[static_cast<std::size_t>(index)];
  machine_.screen.set_text_colours(platform::RoundToInt16(colours.foreground),
                                   platform::RoundToInt16(colours.background));
}

void Console::ClearToColumn(std::int16_t column, float style) {
  platform::Screen& screen = machine_.screen;
  const int row = screen.cursor_row();
  const int from = screen.cursor_column();
  if (column > from) {
    UseStyle(style);
    screen.print(std::string(static_cast<std::size_t>(column - from), ' '));
  }
  screen.locate(row, from);
}

void Console::ShowMessage(std::int16_t& width, std::string& text, std::int16_t row, std::int16_t& letter,
                          float alarm, float style) {
  platform::Screen& screen = machine_.screen;
  if (width == 0) width = 80;
  // Two columns are kept for the blanks printed around the text: at width 80 at most 78 characters
  // remain.
  const std::size_t fits = static_cast<std::size_t>(std::max(width - 2, 0));
  if (text.size() > fits) text.resize(fits);
  const int notedRow = screen.cursor_row();
  const int notedColumn = screen.cursor_column();
  screen.locate(row, 1, false);
  ClearToColumn(width, kBlankStyle);
  sound::AlarmTune(machine_.speaker, alarm);
  // With width 80 and 20 characters this gives column 30, which holds the leading blank; the text
  // itself starts at 31.
  const int column = platform::RoundToInt16((width - static_cast<double>(text.size())) / 2);
  std::string key;
  std::int16_t code = 0, digit = 0;
  // Blinks until a key or button answers, and stays on after the last showing.
  for (int shown = 1;; ++shown) {
    UseStyle(style);
    screen.locate(row, column, false);
    screen.print(" " + text + " ");
    ReadKey(key, code, letter, digit);
    // Leaving before the hiding half keeps the message on screen. A key pressed during a pause is
    // only seen at the next showing.
    if (code != 0 || shown == kShowings) break;
    Pause(kShownS);
    screen.locate(row, 1);
    ClearToColumn(width, kBlankStyle);
    Pause(kHiddenS);
  }
  screen.locate(notedRow, notedColumn, false);
}

void Console::ShowMessageText() {
  std::int16_t unread = 0;
  ShowMessage(shared_.TextColumns, shared_.MessageText, kMessageRow, unread, kAlwaysAlarm, kMessageStyle);
}

}  // namespace console
