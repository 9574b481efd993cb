/*
 * Starts programs with posix_spawnp and collects their exit status by polling waitpid. The
 * constructor launches the child; wait_for_exit is where a launched child is reaped and its
 * decoded status kept in status_. The other members and run_command go through it, so a child
 * already reaped is neither waited for nor signalled again.
 */
#include "support/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "support/temp_folder.h"

extern char** environ;

namespace test_support {
namespace {

// The pointers refer to the strings' own buffers, so `strings` must outlive the result and stay
// unchanged. The closing null marks the end of the list.
std::vector<char*> c_strings(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

// An exit with 3 gives 3; a death by SIGKILL (9) gives 137.
int decode_status(int raw) { return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw); }

}  // namespace

pid_t ended_process_id() {
  const pid_t child = ::fork();
  // _Exit skips the exit handlers and stdio buffers that the fork copied from the parent, so
  // nothing is flushed twice.
  if (child == 0) std::_Exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

std::vector<std::string> environment_with(const std::map<std::string, std::string>& changes) {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    // Changed names are dropped here and added back below unless empty, so an old value cannot
    // shadow the new one.
    if (!changes.contains(text.substr(0, text.find('=')))) environment.push_back(text);
  }
  for (const auto& [name, value] : changes) {
    if (!value.empty()) environment.push_back(name + "=" + value);
  }
  return environment;
}

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const Options& options) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const std::string output = options.output.empty() ? "/dev/null" : options.output.string();
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  // Duplicating the descriptor makes both streams share one file offset, so neither overwrites the
  // other's output.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  // The actions run in the order added: a relative output path is opened before the folder
  // changes, so it is resolved against the parent's folder.
  if (!options.folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, options.folder.c_str());
  std::vector<std::string> args = argv;
  std::vector<std::string> environment =
      options.environment.empty() ? environment_with({}) : options.environment;
  const std::vector<char*> c_args = c_strings(args);
  const std::vector<char*> c_environment = c_strings(environment);
  const int failed = posix_spawnp(&pid_, c_args[0], &actions, nullptr, c_args.data(), c_environment.data());
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawnp returns the error number itself.
  if (failed != 0) throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(failed));
}

ChildProcess::~ChildProcess() {
  // Asked first, so that an X server removes its lock file and socket.
  send_signal(SIGTERM);
  if (!wait_for_exit(2)) {
    kill(pid_, SIGKILL);
    wait_for_exit(5);
  }
}

std::optional<int> ChildProcess::wait_for_exit(double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!status_) {
    int raw = 0;
    // The deadline is checked after this, so even a wait of 0 seconds polls once.
    if (waitpid(pid_, &raw, WNOHANG) == pid_) {
      status_ = decode_status(raw);
      break;
    }
    if (std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return status_;
}

bool ChildProcess::running() { return !wait_for_exit(0); }

void ChildProcess::send_signal(int signal) {
  if (running()) kill(pid_, signal);
}

CommandResult run_command(const std::vector<std::string>& argv, double seconds,
                          const std::vector<std::string>& environment) {
  const test_support::TempFolder folder;
  const std::filesystem::path output = folder.path() / "output";
  ChildProcess child(argv, {.environment = environment, .folder = {}, .output = output});
  CommandResult result;
  // After a timeout the status is -1 and the output is what was written so far. `child` is
  // destroyed before `folder`, so the process is ended before its output file is removed.
  result.status = child.wait_for_exit(seconds).value_or(-1);
  std::ifstream in(output);
  std::ostringstream text;
  text << in.rdbuf();
  result.output = text.str();
  return result;
}

}  // namespace test_support
