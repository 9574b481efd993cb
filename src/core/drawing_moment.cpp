#include "core/drawing_moment.h"

#include <algorithm>

#include "core/drawing_files.h"
#include "core/message_table.h"

namespace core {

namespace {

// The text rows above the status line: the drawing area and the title's text around it.
constexpr int kPictureRows = kStatusRow - 1;

int StoredRows(std::int16_t rowCount) { return std::clamp<int>(rowCount, 0, kMaxRows); }

}  // namespace

DrawingMoment TakeMoment(const Context& c, std::size_t position) {
  const ProgramState& s = c.s;
  DrawingMoment moment{
      .position = position,
      .picture = c.machine.screen.copy_rows(kPictureRows),
      .pen = s.pen,
      .startX = s.startX,
      .startY = s.startY,
      .startColour = s.startColour,
      .startLineState = s.startLineState,
      .soundMode = s.soundMode,
      .recorder = s.recorder,
      .rowCount = s.rowCount,
      .rows = {},
      .document = s.document,
  };
  moment.rows.assign(s.store.begin() + 1, s.store.begin() + 1 + StoredRows(s.rowCount));
  return moment;
}

void PutMoment(Context& c, const DrawingMoment& moment) {
  ProgramState& s = c.s;
  c.machine.screen.restore_rows(moment.picture);
  s.pen = moment.pen;
  s.startX = moment.startX;
  s.startY = moment.startY;
  s.startColour = moment.startColour;
  s.startLineState = moment.startLineState;
  s.soundMode = moment.soundMode;
  s.recorder = moment.recorder;
  // Rows above rowCount must read (0, 0), as in a store that has only been appended to.
  const int storedBefore = StoredRows(s.rowCount);
  const int stored = static_cast<int>(moment.rows.size());
  s.rowCount = moment.rowCount;
  std::copy(moment.rows.begin(), moment.rows.end(), s.store.begin() + 1);
  std::fill(s.store.begin() + 1 + stored, s.store.begin() + 1 + std::max(stored, storedBefore), StepRow{});
  NameDocument(c, moment.document);
}

}  // namespace core
