#pragma once
// What undo must give back exactly: the drawing of one run against another's.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "core/drawing_files.h"
#include "core/undo_history.h"
#include "platform/screen/screen.h"
#include "support/program_run.h"

namespace core {

// Steps the current drawing of a run has made (those taken back not counted).
inline std::size_t StepsMade(const test_support::ProgramRun& run) {
  const UndoHistory& history = run.history();
  return history.Active() ? history.drawings[history.current].position : 0;
}

// The picture above the status line, the text there, the pen, the line, the colour, the sound
// mode, the recorder, the store and the file a save would write.
inline void ExpectSameDrawing(const test_support::ProgramRun& actual,
                              const test_support::ProgramRun& expected) {
  constexpr int kRowsAboveStatus = (platform::kTextRows - 1) * platform::kCellHeight;
  const std::uint8_t* a = actual.screen().frame();
  const std::uint8_t* b = expected.screen().frame();
  int differences = 0;
  for (int i = 0; i < kRowsAboveStatus * platform::kScreenWidth; ++i) differences += a[i] != b[i];
  EXPECT_EQ(differences, 0) << "pixels differ";
  for (int row = 1; row < platform::kTextRows; ++row) EXPECT_EQ(actual.text_row(row), expected.text_row(row));
  const ProgramState& s = actual.state();
  const ProgramState& t = expected.state();
  EXPECT_EQ(s.pen.x, t.pen.x);
  EXPECT_EQ(s.pen.y, t.pen.y);
  EXPECT_EQ(s.pen.prevX, t.pen.prevX);
  EXPECT_EQ(s.pen.prevY, t.pen.prevY);
  EXPECT_EQ(s.pen.lineState, t.pen.lineState);
  EXPECT_EQ(s.pen.colour, t.pen.colour);
  EXPECT_EQ(s.soundMode, t.soundMode);
  EXPECT_EQ(s.recorder.lastX, t.recorder.lastX);
  EXPECT_EQ(s.recorder.lastY, t.recorder.lastY);
  EXPECT_EQ(s.recorder.dirX, t.recorder.dirX);
  EXPECT_EQ(s.recorder.dirY, t.recorder.dirY);
  EXPECT_EQ(s.recorder.storedX, t.recorder.storedX);
  EXPECT_EQ(s.recorder.storedY, t.recorder.storedY);
  EXPECT_EQ(s.rowCount, t.rowCount);
  EXPECT_TRUE(s.store == t.store) << "stores differ";
  EXPECT_EQ(SavedDrawingText(s), SavedDrawingText(t));
}

}  // namespace core
