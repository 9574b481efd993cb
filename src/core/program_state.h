#pragma once
// The drawing program's whole state: plain data that lives for the run. Names are the program's
// documented ones; reals are float and 16-bit integers std::int16_t.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "console/colour_style.h"
#include "core/drawing_source.h"
#include "core/step_store.h"
#include "palette/palette_presets.h"
#include "platform/screen/screen.h"

namespace core {

struct PenState {
  std::int16_t x = 160;
  std::int16_t y = 70;
  std::int16_t prevX = 160;
  std::int16_t prevY = 70;
  float colour = 15;           // whole numbers 0..15, used rounded (ties to even)
  std::int16_t lineState = 0;  // 15 on, 0 off (a file may give another value)
  float stepSize = 1;
};

// Kept between RecordStep calls; see recorder.h.
struct RecorderState {
  std::int16_t lastX = 0;
  std::int16_t lastY = 0;
  std::int16_t dirX = 0;
  std::int16_t dirY = 0;
  std::int16_t storedX = 0;
  std::int16_t storedY = 0;
};

// What the main loop keeps from pass to pass.
struct LoopState {
  std::int16_t code = 0;     // the step being handled
  std::string lastKey;       // the key read in this pass ("", one or two characters)
  bool cursorShown = false;  // the pen cursor is on the screen now
  double blinkStart = 0;     // time of day when the last key wait ended
  std::int16_t mouseX = 0;
  std::int16_t mouseY = 0;
  std::int16_t left = 0;  // button press events of this pass
  std::int16_t middle = 0;
  std::int16_t right = 0;
};

inline constexpr int kMessageCount = 21;

struct ProgramState {
  // Shared with the lower layers.
  std::int16_t MousePresent = 0;
  std::string MessageText;
  std::int16_t TextColumns = 80;
  palette::PaletteTable paletteTable{};
  console::ColourStyleTable colourStyles{};
  float soundMode = 2;

  // The drawing.
  PenState pen;
  std::int16_t startX = 160;
  std::int16_t startY = 70;
  float startColour = 15;
  float startLineState = 0;
  float dotRadius = 6;
  float bigRadius = 40;
  float squareHeight = 30;
  StepStore store{};
  std::int16_t rowCount = 0;
  RecorderState recorder;
  // Steps were drawn since the last save, load or new drawing: ending now would lose them.
  bool unsavedSteps = false;

  // Files and the status line.
  std::int16_t replaying = 0;
  std::string fileName = "<NOT LOADED>";
  // The file the drawing was loaded from, which Ctrl+S saves back to and the window's title names;
  // none for a new drawing.
  std::optional<DrawingSource> document;
  // Opened at start-up in place of the start-up drawing (a file or a link given to the program).
  std::optional<DrawingSource> startupDocument;
  float statusIndex = 0;
  std::array<std::string, kMessageCount> MessageTable;
  std::string versionText;

  platform::Image CursorSprite;
  LoopState loop;
};

}  // namespace core
