#include "core/startup.h"

#include "core/drawing_area.h"
#include "core/drawing_files.h"
#include "core/error_handlers.h"
#include "core/message_table.h"
#include "core/pen_cursor.h"
#include "platform/errors.h"

namespace core {

namespace {

constexpr int kTestPreset = 1;
constexpr int kDrawingPreset = 2;
constexpr std::int16_t kFastestKeyRepeat = 0;

// The recorder starts at the pen, so that the first turning point of a drawing begun without a
// start-up drawing is the pen position and never the screen corner (which would store (0, 0), the
// end pair, as the drawing's first row and lose the rest of it on loading).
void PlaceRecorderAtPen(ProgramState& s) {
  s.recorder.lastX = s.pen.x;
  s.recorder.lastY = s.pen.y;
}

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

  // The drawing state, the store and the cursor image start from their initial values.
  PlaceRecorderAtPen(s);
  s.MousePresent = 0;
  c.mouse.DetectMouse(s.MousePresent);
  s.MessageTable = StartupMessageTable();
  palette::SetPalette(screen, kDrawingPreset, s.paletteTable, s.MessageText);
  if (!s.MessageText.empty()) return Next::ExitProgram;

  screen.reset_text_window();
  SetDrawingViewport(screen);
  ClearDrawingArea(screen);
  BuildCursorSprite(screen, s);
  ShowTitleScreen(screen, s);
  return OpenStartupDrawing(c);
}

}  // namespace core
