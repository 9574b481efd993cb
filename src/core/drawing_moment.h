#pragma once
// A drawing at one moment, as undo keeps it and puts it back.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/context.h"
#include "platform/screen/screen.h"

namespace core {

// A drawing at one moment: the screen above the status line and everything its steps change.
struct DrawingMoment {
  std::size_t position = 0;  // the number of the drawing's steps made by then
  platform::ScreenRows picture;
  PenState pen;
  std::int16_t startX = 0;
  std::int16_t startY = 0;
  float startColour = 0;
  float startLineState = 0;
  float soundMode = 0;
  RecorderState recorder;
  std::int16_t rowCount = 0;
  std::vector<StepRow> rows;  // rows 1..rowCount that the store holds
  // The file the drawing came from: undoing a load goes back to the earlier drawing's file too, so
  // that Ctrl+S never writes one drawing over the other's file.
  std::optional<DrawingSource> document;
};

// The drawing as it is now, `position` steps into it.
DrawingMoment TakeMoment(const Context& c, std::size_t position);
// Makes the drawing what it was at the moment: the picture, the pen, the start values, the sound
// mode, the recorder, the store and the file it came from. The status line and everything else stay.
void PutMoment(Context& c, const DrawingMoment& moment);

}  // namespace core
