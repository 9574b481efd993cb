#pragma once
// Reading a file by its descriptor, as a stream buffer. A read error makes the stream bad (the
// reader tells it from the end of the file by bad()); it never looks like the end of the file.
#include <array>
#include <streambuf>

namespace platform {

class FileInput : public std::streambuf {
 public:
  // Takes over fd (closed when this goes).
  explicit FileInput(int fd);
  ~FileInput() override;
  FileInput(const FileInput&) = delete;
  FileInput& operator=(const FileInput&) = delete;

 protected:
  int_type underflow() override;

 private:
  int fd_;
  std::array<char, 4096> buffer_{};
};

}  // namespace platform
