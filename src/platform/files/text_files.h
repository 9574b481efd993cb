#pragma once
// Sequential text files in one folder, one channel open at a time.
//
// Names are plain file names (no folder part, not "." or "..", no NUL); anything else fails, so
// no name reaches outside the folder. Only the *_path calls, for a document the person opened
// themselves, take a path anywhere. Every failure throws FileError and leaves the channel closed.
//
// Only regular files are read: a FIFO, device or folder under the name fails to open, at once
// (opening never waits for a writer).
//
// Writing never damages an existing file: open_write writes to a temporary file beside the target,
// and only finish_write puts it in place of the old one (after flushing it to disk, and syncing the
// folder after). The new file keeps the old one's permissions (and its owner, where allowed); a
// file that this process may not write fails at open_write and stays as it is. A symbolic link
// under the name is replaced by the file, and whatever it pointed to is left alone. A write that is
// closed without finish_write, or fails, leaves the old file as it was and no temporary behind;
// temporaries left by a process that was killed while writing are removed by the next write of
// that name.
//
// Reading a number: blanks (spaces and tabs) and line ends before it are skipped (so blank lines
// carry no meaning), the number ends at a comma, blank or line end (CR, LF), then blanks and one
// comma or one line end (CR LF, CR or LF) are consumed. Byte 26 ends the file. Reading past the end
// fails, and so does text that is not a number (a field longer than kLongestField characters never
// is; nor is an empty field between two commas). A read error fails with FileReadError. Any bytes
// at all, of any length, are safe to read.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <istream>
#include <map>
#include <memory>
#include <optional>
#include <streambuf>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/files/file_input.h"
#include "platform/files/file_lock.h"
#include "platform/files/replacement_file.h"

namespace platform {

// Files held in memory in place of a folder, for a run that must touch no folder on disk (an export
// replaying a drawing that came from elsewhere): the named files can be read, every other name is
// missing, and nothing can be written.
struct MemoryFolder {
  std::map<std::string, std::string, std::less<>> files;
};

// Where the files are: a folder on disk, or in memory.
using FilesPlace = std::variant<std::filesystem::path, MemoryFolder>;

class TextFiles {
 public:
  explicit TextFiles(FilesPlace place);
  ~TextFiles();
  TextFiles(const TextFiles&) = delete;
  TextFiles& operator=(const TextFiles&) = delete;

  // Empty for a folder in memory.
  const std::filesystem::path& folder() const;

  // Opens a file for reading; fails when it is missing or unreadable. Closes any open channel first.
  void open_read(std::string_view name);
  // Opens a file for writing (see above). Closes any open channel first.
  void open_write(std::string_view name);
  // As open_read and open_write, for a file anywhere: a path the person gave (a relative one is
  // taken from the process's working folder).
  void open_read_path(const std::filesystem::path& path);
  void open_write_path(const std::filesystem::path& path);
  // Reads `text` as a file of that content; `name` is what failure messages call it.
  void open_read_text(std::string_view name, std::string text);
  // Completes the write: flush, sync, replace the old file, close. Fails (old file kept) on error.
  void finish_write();
  // Writes a whole file under a name not yet taken: stem + extension, else stem-2 + extension,
  // stem-3..., and returns that name. Never replaces or changes any file. Closes any open channel
  // first; fails when the file cannot be written or every name is taken.
  std::string write_new(std::string_view stem, std::string_view extension, std::string_view text);
  // Whether the file is there, readable or not. Fails when the folder cannot be looked into.
  // Closes any open channel first.
  bool exists(std::string_view name);
  // The names of the regular files in the folder that start with prefix, sorted; none when the
  // folder cannot be read. Leaves the channel as it is.
  std::vector<std::string> names_starting_with(std::string_view prefix) const;
  // Whole files beside the channel, which they leave as it is. In a folder in memory nothing is
  // written, removed or locked.
  // Puts text in the file's place as a whole, as finish_write does. Fails when it cannot.
  void replace(std::string_view name, std::string_view text);
  // The whole file, when it is a regular file of at most max_bytes that can be read; else none.
  std::optional<std::string> read_whole(std::string_view name, std::size_t max_bytes) const;
  // Removes the file; false when it cannot (or is not there).
  bool remove(std::string_view name) const;
  // When the file was last changed; none when it is not there.
  std::optional<std::filesystem::file_time_type> modified(std::string_view name) const;
  // Takes the lock of a lock file of that name (see file_lock.h); none when another process
  // holds it or the file cannot be made.
  std::optional<FileLock> take_lock(std::string_view name) const;
  // Makes the folder, and those above it, when missing (for this user only). Fails when it cannot.
  void make_folder() const;
  // Removes what killed processes left of writes of files whose names start with prefix.
  void remove_stale_temporaries(std::string_view prefix) const;

  // Closes the channel; an unfinished write is discarded.
  void close_all();
  bool is_open() const;

  // Writing.
  void write_text(std::string_view text);

  // Reading.
  float read_real();
  std::int16_t read_int16();
  // How many numbers have been read so far, for a host that watches a program make progress.
  std::uint64_t fields_read() const { return fields_read_; }

 private:
  // The target of a plain file name in the folder, after closing the channel; fails for
  // anything else.
  std::filesystem::path path_of(std::string_view name);
  // As path_of, leaving the channel as it is; none for a name that is not plain.
  std::optional<std::filesystem::path> plain_path(std::string_view name) const;
  void read_from(std::unique_ptr<std::streambuf> input);
  void open_read_at(const std::filesystem::path& path);
  void open_write_at(const std::filesystem::path& path);
  ReplacementFile& writer();
  std::string next_field();
  std::string failure_text(std::string_view what) const;
  [[noreturn]] void fail(std::string_view what);
  [[noreturn]] void fail_read();

  std::filesystem::path folder_;
  std::optional<MemoryFolder> memory_;
  std::string name_;  // of the open channel, for failure messages
  std::unique_ptr<std::streambuf> input_;
  std::istream reading_{nullptr};
  std::optional<ReplacementFile> writing_;
  std::uint64_t fields_read_ = 0;
};

}  // namespace platform
