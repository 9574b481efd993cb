#pragma once
// A lock file held for as long as its holder lives: the kernel lets go of it when the process ends
// however it ends (kill -9, a crash, a power cut), so a lock that can be taken tells that its
// last holder is gone. Process ids cannot tell that: they are used again, after a reboot at once.
#include <filesystem>
#include <optional>

namespace platform {

class FileLock {
 public:
  // Takes the lock of the file at `path`, making the file when it is missing. None when another
  // process holds it, or when it cannot be made or opened.
  static std::optional<FileLock> take(const std::filesystem::path& path);

  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  // Lets go of the lock and leaves the file.
  ~FileLock();

  // Removes the file, then lets go of the lock.
  void remove();

 private:
  FileLock(std::filesystem::path path, int fd);

  std::filesystem::path path_;
  int fd_ = -1;
};

}  // namespace platform

namespace platform {

// This process's id: part of names that two running programs must not share.
long process_id();

}  // namespace platform
