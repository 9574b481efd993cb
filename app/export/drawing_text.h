#pragma once
// The drawing an export replays, read as the program reads a drawing file (the same field rules and
// number forms) and only as far as the program's store reaches: the header and at most kMaxRows
// rows. What the replay needs of a file of any size is then no more than the longest drawing a save
// can write, and the program replays it from memory.
#include <istream>
#include <stdexcept>
#include <string>

namespace app_export {

struct DrawingText {
  // The fields read, each followed by a comma: the program reads from this what it would have read
  // from the file, up to where its replay ends.
  std::string text;
  // The file went on past the last row a drawing can hold; the rest is not replayed.
  bool cut_at_row_limit = false;
};

// Why a drawing file cannot be read, in words for the message after the file's name.
struct DrawingFileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reads the text from a stream; a read error throws DrawingFileError.
DrawingText read_drawing_text(std::istream& in);

// Reads the drawing file at path: only a regular file, so a FIFO, device or folder is refused at
// once (never waiting for a writer). Throws DrawingFileError.
DrawingText read_drawing_file(const std::string& path);

}  // namespace app_export
