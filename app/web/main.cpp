// The program in a web page. Its drawings are kept in the page's folder, which lives in the
// browser's storage; its journal in a folder of the tab's own, which the page keeps in storage
// apart, so that another tab never takes it for its own or for one left behind.
#include "core/drawing_files.h"
#include "core/program.h"
#include "core/program_state.h"
#include "platform/machine.h"
#include "platform/web/browser.h"
#include "platform/web/web_host.h"

int main() {
  platform::web::WebHost host;
  platform::Machine machine(host, "/drawings");
  machine.keep_journal_in("/journal");
  host.configure(machine);
  core::Program program(machine);
  host.set_unsaved_steps([&program] { return program.HasUnsavedSteps(); });
  host.set_line_on([&program] { return program.State().pen.lineState != 0; });
  host.set_saved_text([&program] { return core::SavedDrawingText(program.State()); });
  if (auto shared = platform::web::browser::shared_drawing()) {
    if (const auto why =
            program.OpenAtStartup(core::DrawingSource::Text("shared drawing", std::move(*shared))))
      platform::web::browser::say("The link's drawing could not be opened: " + *why);
  }
  const int status = program.Run();
  platform::web::browser::program_ended(status);
  return status;
}
