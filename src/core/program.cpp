/*
 * Runs the drawing program as a flat loop: each handler returns a Next, and the loop calls the
 * handler that it names, so the stack does not grow with the number of steps. State passes between
 * handlers through the one Context in ProgramParts. A ForcedStop unwinds out of that loop, and the
 * unsaved drawing is kept before the exception travels on.
 */
#include "core/program.h"

#include "core/drawing_files.h"
#include "core/escape_exit.h"
#include "core/main_loop.h"
#include "core/pen.h"
#include "core/program_parts.h"
#include "core/recovery.h"
#include "core/startup.h"
#include "platform/errors.h"

namespace core {

Program::Program(platform::Machine& machine) : parts_(std::make_unique<ProgramParts>(machine)) {}

// Defined here, where ProgramParts is a complete type; the header only declares it, and unique_ptr
// cannot delete an incomplete type.
Program::~Program() = default;

namespace {

int RunHandlers(Context& c) {
  // Each handler says where control goes next; only the exit path leaves the loop.
  Next next = Startup(c);
  for (;;) {
    switch (next) {
      case Next::MainLoopTop: next = MainLoopTop(c); break;
      case Next::NextStep: next = NextStep(c); break;
      case Next::Dispatch: next = Dispatch(c); break;
      case Next::FinishStep: next = FinishStep(c); break;
      case Next::ExitQuestion: next = ExitQuestion(c); break;
      case Next::ExitProgram: return ExitProgram(c);
    }
  }
}

}  // namespace

int Program::Run() {
  try {
    return RunHandlers(parts_->context);
  } catch (platform::ForcedStop& stop) {
    // Caught by reference and rethrown with a bare throw, so the host receives this same object
    // with the changed status.
    stop.exit_status = KeepBeforeAbruptEnd(stop.exit_status);
    throw;
  }
}

int Program::KeepBeforeAbruptEnd(int status) {
  const RecoveryOutcome kept = KeepUnsavedDrawing(parts_->context);
  // Overwrites any earlier message, with an empty one when nothing was unsaved.
  parts_->state.MessageText = kept.message;
  return kept.lost ? kDrawingLostStatus : status;
}

std::optional<std::string> Program::OpenAtStartup(DrawingSource source) {
  std::optional<std::string> why = WhyNotADrawing(parts_->context.machine.files, source);
  // An empty result means the source was accepted; a refused one leaves startupDocument untouched.
  if (!why) parts_->state.startupDocument = std::move(source);
  return why;
}

bool Program::HasUnsavedSteps() const { return core::HasUnsavedSteps(parts_->state); }

std::string Program::WriteRecoveryFile() { return core::WriteRecoveryFile(parts_->context).string(); }

const std::string& Program::ExitMessage() const { return parts_->state.MessageText; }

const ProgramState& Program::State() const { return parts_->state; }

const UndoHistory& Program::History() const { return parts_->history; }

}  // namespace core
