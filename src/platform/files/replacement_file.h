#pragma once
// A file written under a temporary name beside its target and put in the target's place only when
// complete: until then, and after any failure, the old file stays as it was.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

class ReplacementFile {
 public:
  // Creates the temporary file (a hidden name unique to this process) in the target's folder,
  // after removing the temporaries of the target that a killed process left. Throws FileError when
  // it cannot be created.
  explicit ReplacementFile(std::filesystem::path target);
  // Removes the temporary file unless it has been committed.
  ~ReplacementFile();
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  // Appends bytes. Throws FileError when they cannot be written.
  void write(std::string_view bytes);
  // Writes bytes over what was written from `offset` on, for formats whose header is filled in once
  // the rest is known; the bytes must lie within what was written. Throws FileError.
  void write_at(std::uint64_t offset, std::string_view bytes);
  // Writes what is pending, gives the file the old target's permissions, syncs it to disk and
  // renames it over the target, then syncs the folder so that the new name survives a power cut. A
  // target this process may not write is not replaced (FileError). Throws FileError on any failure, with the
  // temporary file removed and the target untouched.
  void commit();
  // As commit, but under `name` (a file in the target's folder) and only when nothing of that name
  // exists: returns false, with nothing changed and the file still pending, when something does.
  // Where the file system has no hard links, the name is made empty and exclusively first, then
  // the file renamed over it (a power cut in between can leave that empty file).
  bool commit_as_new(const std::filesystem::path& name);

 private:
  // Writes what is pending and syncs the file; once only.
  void complete();
  void keep_permissions();
  void sync_folder();
  void flush();
  [[noreturn]] void fail(std::string_view what);
  void discard() noexcept;

  std::filesystem::path target_;
  std::filesystem::path temporary_;
  int fd_ = -1;
  std::string pending_;
};

// Removes the temporaries that killed processes left of files in `folder` whose names start with
// `prefix`: for names that are never written twice, whose temporaries no later write would find.
void remove_stale_temporaries_of(const std::filesystem::path& folder, std::string_view prefix);

// Puts `bytes` in the target's place as a whole, through a ReplacementFile. Throws FileError.
void replace_file(const std::filesystem::path& target, std::string_view bytes);

// Writes `bytes` as a new file in `folder` under a name not yet taken: stem + extension, else
// stem-2 + extension, stem-3..., and returns that name. Never replaces or changes any file.
// Throws FileError when the file cannot be written or every name is taken.
std::string write_new_file(const std::filesystem::path& folder, std::string_view stem,
                           std::string_view extension, std::string_view bytes);

}  // namespace platform
