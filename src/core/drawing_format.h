#pragma once
// The text of a drawing file: a header line of six numbers, the rows ten to a line, and the end
// text. Writing is pure (the whole file as one string); reading takes numbers from the open file.
#include <cstdint>
#include <string>

#include "core/step_store.h"
#include "platform/files/text_files.h"

namespace core {

// What closes every body, after the last row's separator.
inline constexpr const char* kEndText = "0,0,<END>";

// The six header numbers, in file order.
struct DrawingHeader {
  std::int16_t rowCount = 0;  // informational: readers rely on the end pair
  float soundMode = 0;
  std::int16_t startX = 0;
  std::int16_t startY = 0;
  float startColour = 0;
  float startLineState = 0;
};

// The whole file, byte for byte: the header line, rows 1 to 3 always, then every row up to the
// first (0, 0) row (at most kMaxRows), every tenth row ending its line, then the end text and a
// line end. Row 0 of the store is not written.
std::string DrawingFileText(const DrawingHeader& header, const StepStore& store);

// Reads the header into the caller's variables, each the moment it has been read; the row count is
// read and dropped. Throws FileError when a field is not a number of its type (the files' reals are
// finite numbers only); the fields read before it keep their new values.
void ReadDrawingHeader(platform::TextFiles& file, float& soundMode, std::int16_t& x, std::int16_t& y,
                       float& colour, float& lineState);

// Reads the next row. A file that ends, or holds anything but two 16-bit integers, gives the end
// pair (0, 0), so a damaged drawing ends its replay where the damage begins. A read error is no
// end of the drawing: it throws FileReadError.
StepRow ReadDrawingRow(platform::TextFiles& file);

}  // namespace core
