#include "platform/files/file_input.h"

#include <unistd.h>

#include <cerrno>
#include <ios>

namespace platform {

FileInput::FileInput(int fd) : fd_(fd) { setg(buffer_.data(), buffer_.data(), buffer_.data()); }

FileInput::~FileInput() { ::close(fd_); }

FileInput::int_type FileInput::underflow() {
  for (;;) {
    const ssize_t got = ::read(fd_, buffer_.data(), buffer_.size());
    if (got < 0 && errno == EINTR) continue;
    // The stream that reads through this turns the exception into its bad state.
    if (got < 0) throw std::ios_base::failure("cannot read");
    if (got == 0) return traits_type::eof();
    setg(buffer_.data(), buffer_.data(), buffer_.data() + got);
    return traits_type::to_int_type(buffer_[0]);
  }
}

}  // namespace platform
