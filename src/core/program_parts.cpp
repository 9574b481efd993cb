/*
 * Wires one run's parts together; members are initialised in the header's declaration order, so
 * context comes last, after everything it takes.
 */
#include "core/program_parts.h"

namespace core {

ProgramParts::ProgramParts(platform::Machine& machine)
    : mouse(machine.mouse),
      console(machine, mouse,
              console::ConsoleShared{state.MousePresent, state.MessageText, state.TextColumns,
                                     state.colourStyles}),
      context{machine, state, history, mouse, console, journal} {}

}  // namespace core
