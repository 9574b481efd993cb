#pragma once
// Sequential text files in one folder, one channel open at a time.
//
// Names are plain file names (no folder part, not "." or "..", no NUL); anything else fails, so
// no name reaches outside the folder. Every failure throws FileError and leaves the channel closed.
//
// Writing never damages an existing file: open_write writes to a temporary file beside the target,
// and only finish_write puts it in place of the old one (after flushing it to disk). A write that
// is closed without finish_write, or fails, leaves the old file as it was and no temporary behind.
//
// Reading a number: blanks (spaces and tabs) are skipped, the number ends at a comma, blank or line
// end (CR, LF), then blanks and one comma or one line end (CR LF, CR or LF) are consumed. Byte 26
// ends the file. Reading past the end fails, and so does text that is not a number (a field longer
// than kLongestField characters never is). Any bytes at all, of any length, are safe to read.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "platform/replacement_file.h"

namespace platform {

class TextFiles {
 public:
  explicit TextFiles(std::filesystem::path folder);
  ~TextFiles();
  TextFiles(const TextFiles&) = delete;
  TextFiles& operator=(const TextFiles&) = delete;

  const std::filesystem::path& folder() const;

  // Opens a file for reading; fails when it is missing or unreadable. Closes any open channel first.
  void open_read(std::string_view name);
  // Opens a file for writing (see above). Closes any open channel first.
  void open_write(std::string_view name);
  // Completes the write: flush, sync, replace the old file, close. Fails (old file kept) on error.
  void finish_write();
  // Writes a whole file under a name not yet taken: stem + extension, else stem-2 + extension,
  // stem-3..., and returns that name. Never replaces or changes any file. Closes any open channel
  // first; fails when the file cannot be written or every name is taken.
  std::string write_new(std::string_view stem, std::string_view extension, std::string_view text);
  // Whether the file is there, readable or not. Fails when the folder cannot be looked into.
  // Closes any open channel first.
  bool exists(std::string_view name);
  // Closes the channel; an unfinished write is discarded.
  void close_all();
  bool is_open() const;

  // Writing.
  void write_text(std::string_view text);

  // Reading.
  float read_real();
  std::int16_t read_int16();

 private:
  // The target of a plain file name in the folder; fails for anything else.
  std::filesystem::path path_of(std::string_view name);
  ReplacementFile& writer();
  std::string next_field();
  [[noreturn]] void fail(std::string_view what);

  std::filesystem::path folder_;
  std::string name_;  // of the open channel, for failure messages
  std::ifstream reading_;
  std::optional<ReplacementFile> writing_;
};

}  // namespace platform
