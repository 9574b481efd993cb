#pragma once
// Failures the platform reports by exception. Each is caught where the program arms the matching
// recovery; nothing else is thrown by the platform for bad input (bad values are refused through
// return values instead).
#include <stdexcept>
#include <string>

namespace platform {

// A text file could not be opened, read, written, or held something that is not a number.
struct FileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The file could not be read (an I/O error), as distinct from a file that ends or holds no number.
struct FileReadError : FileError {
  using FileError::FileError;
};

// The display cannot enter the requested mode.
struct DisplayError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Thrown by a host out of a wait when the run has to stop from outside the program: the headless
// script is used up, or the user forced the window closed / sent a signal. Never caught by the
// program itself, only by the entry point that started it.
struct HostStop : std::runtime_error {
  explicit HostStop(const std::string& why, int status = 0) : std::runtime_error(why), exit_status(status) {}
  int exit_status;
};

// A HostStop the user forced from outside the program, without answering its exit question: the
// window closed a second time (or once, at the save question), the display lost, or a signal
// (SIGINT, SIGTERM, SIGHUP). The program keeps an unsaved drawing before it lets this pass.
struct ForcedStop : HostStop {
  using HostStop::HostStop;
};

}  // namespace platform
