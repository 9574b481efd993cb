#pragma once
// The drawing program. One Program per run: construct it on a Machine and call Run.
#include <memory>

#include "platform/machine.h"

namespace core {

struct ProgramState;
struct ProgramParts;

class Program {
 public:
  explicit Program(platform::Machine& machine);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Start-up, the main loop and the exit path. Returns the process exit status: 0 after a normal
  // exit, 1 after a start-up failure. HostStop thrown by the host passes through.
  int Run();

  // The program's whole state, for tests and tools that look inside a run.
  const ProgramState& State() const;

 private:
  std::unique_ptr<ProgramParts> parts_;
};

}  // namespace core
