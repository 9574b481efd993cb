#include "core/startup.h"

#include "core/drawing_area.h"
#include "core/drawing_files.h"
#include "core/error_handlers.h"
#include "core/journal.h"
#include "core/message_table.h"
#include "core/pen_cursor.h"
#include "core/recovery.h"
#include "core/undo.h"
#include "platform/errors.h"

namespace core {

namespace {

constexpr int kTestPreset = 1;
constexpr int kDrawingPreset = 2;
constexpr std::int16_t kFastestKeyRepeat = 0;

void ShowTitleScreen(platform::Screen& screen, const ProgramState& s) {
  screen.locate(2, 32);
  screen.print("   WELCOME     \n");
  screen.locate(3, 32);
  screen.print("      to       \n");
  screen.locate(4, 32);
  screen.print("_D_O_O_D_L_U_X_\n");
  screen.set_text_colours(7, 0);
  screen.locate(22, 3, false);
  screen.print(s.versionText);
  screen.locate(23, 3);
  screen.print("Made by the DOODLUX developers");
  screen.locate(23, 50, false);
  screen.set_text_colours(10, 0);
  screen.print(s.MousePresent != 0 ? "Mouse is ready to use!" : "Mouse is not available!");
  screen.set_text_colours(7, 0);
}

// A file or link given to the program replays in place of the start-up drawing, as the load command
// replays it; when it cannot be loaded after all, the start-up drawing plays.
Next OpenDocumentOrStartupDrawing(Context& c) {
  if (c.s.startupDocument) {
    const Next next = LoadDrawingFrom(c, *c.s.startupDocument);
    if (c.s.replaying != 0) return next;
  }
  return OpenStartupDrawing(c);
}

}  // namespace

Next Startup(Context& c) {
  ProgramState& s = c.s;
  auto& screen = c.machine.screen;
  s.TextColumns = 80;
  s.colourStyles = console::StartupColourStyles();
  // Tried while still in text mode, to learn whether the display takes palettes at all.
  palette::SetPalette(screen, kTestPreset, s.paletteTable, s.MessageText);
  s.soundMode = 2;
  s.versionText = kVersionText;
  try {
    screen.set_graphics_mode();  // cleared, page 0 shown
  } catch (const platform::DisplayError&) {
    return AdapterErrorHandler(c);
  }
  std::int16_t repeat = kFastestKeyRepeat;
  c.console.SetKeyRepeat(repeat);
  if (!s.MessageText.empty()) return Next::ExitProgram;

  // The drawing state and the empty store hold their initial values since ProgramState was made;
  // the recorder is placed at the pen once the start-up drawing has or has not moved it.
  s.MousePresent = 0;
  c.mouse.DetectMouse(s.MousePresent);
  s.MessageTable = StartupMessageTable();
  palette::SetPalette(screen, kDrawingPreset, s.paletteTable, s.MessageText);
  if (!s.MessageText.empty()) return Next::ExitProgram;

  SetDrawingViewport(screen);
  ClearDrawingArea(screen);
  BuildCursorSprite(screen, s);
  ShowTitleScreen(screen, s);
  const Next next = OpenDocumentOrStartupDrawing(c);
  c.journal.RecoverLeftJournals(c);
  TellOfRecoveredDrawing(c);
  // The first drawing begins over the title, or is the start-up drawing until its replay ends.
  BeginKeptDrawing(c, false);
  return next;
}

}  // namespace core
