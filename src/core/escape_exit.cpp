/*
 * Asks the questions that follow ESC and ends the program. Answering N to the first question sends
 * code 27 through FinishStep, after which ExitQuestion offers a last chance to save. Both
 * questions bring the journal up to date before waiting, and ExitProgram removes it.
 */
#include "core/escape_exit.h"

#include <string>

#include "core/drawing_files.h"
#include "core/journal.h"
#include "core/message_table.h"
#include "core/recorder.h"
#include "core/step_codes.h"
#include "core/undo.h"
#include "platform/errors.h"

namespace core {

namespace {

constexpr float kFinalPause_s = 4;

void EndRunningReplay(Context& c) {
  if (c.s.replaying != 0) StopReplay(c);
}

}  // namespace

Next EscapeCommand(Context& c) {
  c.journal.KeepNow(c);
  auto& screen = c.machine.screen;
  screen.locate(kStatusRow, 2);
  screen.print(std::string(78, ' '));
  screen.locate(kStatusRow, 4);
  screen.print("Do you want to continue drawing");
  if (c.console.AskQuestion(c.s.loop.lastKey) == "N") {
    c.s.loop.code = step::kEscape;
    return Next::FinishStep;
  }
  // No clearing is needed: these 48 characters cover the 31 of the first question.
  screen.locate(kStatusRow, 4);
  screen.print("Do you want to erase the drawing and start again");
  if (c.console.AskQuestion("N") == "Y") {
    NoteWhetherSaved(c);
    c.s.startX = 300;
    c.s.startY = 100;
    c.s.startLineState = 0;
    NewDrawing(c);
    // With no document, Ctrl+S cannot write the new drawing over the old one's file.
    NameDocument(c, std::nullopt);
    EndRunningReplay(c);
    BeginKeptDrawing(c, true);
  }
  return Next::MainLoopTop;
}

Next ExitQuestion(Context& c) {
  c.journal.KeepNow(c);
  auto& screen = c.machine.screen;
  screen.locate(kStatusRow, 1);
  screen.print(std::string(80, ' '));
  screen.locate(kStatusRow, 20, true);
  screen.set_text_colours(15, 0);
  screen.print("<    Save DRAWING before exit          >");
  // The 40 characters from column 20 leave the cursor at column 60; 11 back is column 49, the
  // first blank after "exit".
  screen.locate(kStatusRow, screen.cursor_column() - 11);
  if (c.console.AskQuestion("N") == "Y") {
    // While replaying is set, NextStep reads rows from the file, so the replay has to stop before
    // the person can press S.
    EndRunningReplay(c);
    return Next::MainLoopTop;
  }
  // Closing the window is no answer: the program is ended from outside and keeps the drawing.
  if (c.machine.keyboard.last_key_was_close_request()) throw platform::ForcedStop("the window was closed");
  return Next::ExitProgram;
}

int ExitProgram(Context& c) {
  // Whatever was unsaved, the user chose not to keep it.
  c.journal.Remove(c);
  std::int16_t repeat = console::kNormalKeyRepeat;
  c.console.SetKeyRepeat(repeat);
  auto& screen = c.machine.screen;
  screen.set_text_mode();
  screen.set_text_colours(7, 0);
  screen.clear();
  if (c.s.MessageText.empty()) return 0;
  c.console.ShowMessageText();
  c.console.Pause(kFinalPause_s);
  return 1;
}

}  // namespace core
