#include "core/recovery.h"

#include <algorithm>
#include <vector>

#include "core/drawing_files.h"
#include "core/message_table.h"
#include "platform/errors.h"
#include "platform/files/local_date_time.h"

namespace core {

namespace {

constexpr std::size_t kNoticeColumns = 64;

}  // namespace

bool HasUnsavedSteps(const ProgramState& s) { return s.unsavedSteps; }

std::string WriteRecoveryFile(Context& c) {
  const std::string stem = kRecoveryPrefix + platform::local_date_time_stamp();
  return c.machine.files.write_new(stem, kRecoveryExtension, SavedDrawingText(c.s));
}

void TellOfRecoveredDrawing(Context& c) {
  std::vector<std::string> names = c.machine.files.names_starting_with(kRecoveryPrefix);
  std::erase_if(names, [](const std::string& name) { return !name.ends_with(kRecoveryExtension); });
  if (names.empty()) return;
  // After the prefix, the text fills the 64 columns before the closing bracket.
  std::string notice = "  Recovered drawing: " + names.back();
  notice.resize(std::max<std::size_t>(notice.size(), kNoticeColumns), ' ');
  c.s.MessageTable[kRecoveredDrawing] = notice + "]";
  c.s.statusIndex = kRecoveredDrawing;
}

std::string KeepUnsavedDrawing(Context& c) {
  if (!HasUnsavedSteps(c.s)) return {};
  try {
    const std::string name = WriteRecoveryFile(c);
    return "the drawing was not saved; it is kept in " + (c.machine.files.folder() / name).string();
  } catch (const platform::FileError& error) {
    return std::string("the drawing was not saved and cannot be kept (") + error.what() + ")";
  }
}

}  // namespace core
