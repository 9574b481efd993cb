/*
 * Turns a drawing into the text of its file and reads that text back number by number. Writing
 * works on the header and the step store alone and touches no file. Reading moves the open file
 * forward, so the header has to be read once before the first row.
 */
#include "core/drawing_format.h"

#include "platform/errors.h"
#include "platform/files/number_format.h"

namespace core {

namespace {

constexpr const char* kLineEnd = "\r\n";
constexpr int kRowsAlwaysWritten = 3;
constexpr int kRowsPerLine = 10;

void AppendHeader(std::string& text, const DrawingHeader& header) {
  using platform::format_number;
  text += format_number(int{header.rowCount});
  text += ',';
  text += format_number(header.soundMode);
  text += ',';
  text += format_number(int{header.startX});
  text += ',';
  text += format_number(int{header.startY});
  text += ',';
  text += format_number(header.startColour);
  text += ',';
  text += format_number(header.startLineState);
  text += kLineEnd;
}

void AppendRow(std::string& text, int index, const StepRow& row) {
  text += std::to_string(row.first);
  text += ',';
  text += std::to_string(row.second);
  // With 12 rows, row 10 ends its line, rows 11 and 12 each leave a comma, and the end text
  // completes that second line.
  text += index % kRowsPerLine == 0 ? kLineEnd : ",";
}

}  // namespace

std::string DrawingFileText(const DrawingHeader& header, const StepStore& store) {
  std::string text;
  AppendHeader(text, header);
  const StepRow empty{};
  for (int i = 1; i <= kMaxRows; ++i) {
    // A store holding one row still gives three pairs, with 0,0 for rows 2 and 3.
    if (i > kRowsAlwaysWritten && store[i] == empty) break;
    AppendRow(text, i, store[i]);
  }
  text += kEndText;
  text += kLineEnd;
  return text;
}

void ReadDrawingHeader(platform::TextFiles& file, float& soundMode, std::int16_t& x, std::int16_t& y,
                       float& colour, float& lineState) {
  file.read_real();  // the row count: nothing relies on it
  soundMode = file.read_real();
  x = file.read_int16();
  y = file.read_int16();
  colour = file.read_real();
  lineState = file.read_real();
}

StepRow ReadDrawingRow(platform::TextFiles& file) {
  try {
    const std::int16_t first = file.read_int16();
    const std::int16_t second = file.read_int16();
    return {first, second};
  } catch (const platform::FileReadError&) {
    // Has to come before the FileError handler, which would otherwise pass a read error off as the
    // end of the drawing.
    throw;
  } catch (const platform::FileError&) {
    return {};
  }
}

}  // namespace core
