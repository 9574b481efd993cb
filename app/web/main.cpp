// The program in a web page. Its drawings are kept in the page's folder, which lives in the
// browser's storage.
#include "core/program.h"
#include "core/program_state.h"
#include "platform/machine.h"
#include "platform/web/browser.h"
#include "platform/web/web_host.h"

int main() {
  platform::web::WebHost host;
  platform::Machine machine(host, "/drawings");
  host.configure(machine);
  core::Program program(machine);
  host.set_unsaved_steps([&program] { return program.HasUnsavedSteps(); });
  host.set_line_on([&program] { return program.State().pen.lineState != 0; });
  const int status = program.Run();
  platform::web::browser::program_ended(status);
  return status;
}
