/*
 * Clears and fills the folder a fuzz input runs in, then runs the program there on a host, machine
 * and program built anew for that run. The host configures the machine before the program is made
 * on it.
 */
#include "fuzz_run.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <utility>

#include "core/program.h"
#include "platform/headless/headless_host.h"
#include "platform/machine.h"

namespace fuzz {

void EmptyFolder(const std::filesystem::path& folder) {
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    std::filesystem::remove_all(entry.path());
}

void PutFile(const std::filesystem::path& folder, const char* name, std::string_view bytes) {
  std::ofstream(folder / name, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void RunProgram(platform::headless::Script script, const std::filesystem::path& folder) {
  platform::headless::HeadlessHost host(std::move(script),
                                        platform::headless::HeadlessOptions{.mouse = true});
  platform::Machine machine(host, folder);
  host.configure(machine);
  core::Program program(machine);
  const platform::headless::RunEnd end = platform::headless::run_until_stop([&] { return program.Run(); });
  // A return by the program itself passes, and so does an end the host gave with another status,
  // such as a used-up script; only kStoppedStatus aborts.
  if (!end.program_ended && end.exit_status == platform::headless::kStoppedStatus) {
    std::fprintf(stderr, "the run had to be stopped: %s\n", end.stop_reason.c_str());
    std::abort();
  }
}

}  // namespace fuzz
