#include "core/recovery.h"

#include <ostream>

#include "core/drawing_files.h"
#include "platform/errors.h"
#include "platform/local_date_time.h"

namespace core {

bool HasUnsavedSteps(const ProgramState& s) { return s.unsavedSteps; }

std::string WriteRecoveryFile(Context& c) {
  const std::string stem = kRecoveryPrefix + platform::local_date_time_stamp();
  return c.machine.files.write_new(stem, kRecoveryExtension, SavedDrawingText(c.s));
}

void KeepUnsavedDrawing(Context& c, std::ostream& messages) {
  if (!HasUnsavedSteps(c.s)) return;
  try {
    const std::string name = WriteRecoveryFile(c);
    messages << "doodlux: the drawing was not saved; it is kept in "
             << (c.machine.files.folder() / name).string() << "\n";
  } catch (const platform::FileError& error) {
    messages << "doodlux: the drawing was not saved and cannot be kept (" << error.what() << ")\n";
  }
}

}  // namespace core
