#pragma once
// Programs the end-to-end tests start: the program itself, the X server, xdotool, import.
#include <sys/types.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace test_support {

// The id of a process that has ended: names of what a killed process leaves carry such an id.
pid_t ended_process_id();

// The environment of this test with some variables set (an empty value removes the variable).
std::vector<std::string> environment_with(const std::map<std::string, std::string>& changes);

class ChildProcess {
 public:
  struct Options {
    std::vector<std::string> environment;  // empty: this process's own
    std::filesystem::path folder;          // empty: this process's own
    std::filesystem::path output;          // stdout and stderr go here; empty: /dev/null
  };
  // Starts argv[0] (looked up on PATH). Throws std::runtime_error when it cannot be started.
  ChildProcess(const std::vector<std::string>& argv, const Options& options);
  ~ChildProcess();  // ends the process when it is still running
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // The exit status (128 + signal number when killed) once it has ended within the time.
  std::optional<int> wait_for_exit(double seconds);
  bool running();
  void send_signal(int signal);
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
};

// Runs a command to its end (at most `seconds`) and returns its exit status and its output.
struct CommandResult {
  int status = -1;
  std::string output;
};
CommandResult run_command(const std::vector<std::string>& argv, double seconds = 10,
                          const std::vector<std::string>& environment = {});

}  // namespace test_support
