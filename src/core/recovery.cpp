/*
 * Keeps unsaved work in recovery files and announces the newest one at start-up. On an abrupt end
 * the drawing's text goes to the drawings folder, or to the state folder if that fails, and the
 * journal is removed only once a file is written. At start-up both folders are searched and the
 * latest file found becomes the first notice.
 */
#include "core/recovery.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <tuple>
#include <vector>

#include "core/drawing_files.h"
#include "core/journal.h"
#include "core/message_table.h"
#include "platform/errors.h"
#include "platform/files/local_date_time.h"

namespace core {

namespace {

constexpr std::size_t kNoticeColumns = 64;

// How recovery files of one second are told apart: NAME.DWG, then NAME-2.DWG, NAME-3.DWG...
int SameSecondNumber(const std::string& name) {
  // The name must end with the extension, which AddRecoveryFiles checks first; end is then the
  // index of its dot.
  const std::size_t end = name.size() - std::string_view(kRecoveryExtension).size();
  const std::size_t dash = name.rfind('-', end);
  // Stays 1 for a name without a suffix: after its last dash come six digits, so nothing is
  // parsed. NAME-2.DWG has one digit there and gives 2.
  int number = 1;
  // The stamp's own dash is followed by six digits and the extension, never by a short number.
  if (dash != std::string::npos && end - dash - 1 < 6)
    std::from_chars(name.data() + dash + 1, name.data() + end, number);
  return number;
}

struct RecoveryFile {
  std::filesystem::file_time_type written;
  std::string name;
  bool inStateFolder = false;

  // Orders by write time, then stamp, then number. The number is compared as an integer because as
  // text "-10" would sort before "-2", and "-2.DWG" before ".DWG".
  auto order() const {
    const std::size_t stamp = std::string_view(kRecoveryPrefix).size() + 15;  // YYYYMMDD-HHMMSS
    return std::tuple(written, name.substr(0, stamp), SameSecondNumber(name));
  }
};

void AddRecoveryFiles(const platform::TextFiles& files, bool inStateFolder,
                      std::vector<RecoveryFile>& found) {
  for (const std::string& name : files.names_starting_with(kRecoveryPrefix)) {
    if (!name.ends_with(kRecoveryExtension)) continue;
    // A file whose time cannot be had is passed over.
    if (const auto written = files.modified(name)) found.push_back({*written, name, inStateFolder});
  }
}

}  // namespace

bool HasUnsavedSteps(const ProgramState& s) { return s.unsavedSteps; }

std::filesystem::path KeepAsRecoveryFile(Context& c, std::string_view text) {
  // Made once, so the fallback folder gets the same stamp even if the second has changed
  // meanwhile.
  const std::string stem = kRecoveryPrefix + platform::local_date_time_stamp();
  try {
    return c.machine.files.folder() / c.machine.files.write_new(stem, kRecoveryExtension, text);
  } catch (const platform::FileError& error) {
    if (!c.machine.state_folder) throw;
    platform::TextFiles state(*c.machine.state_folder);
    try {
      state.make_folder();
      return state.folder() / state.write_new(stem, kRecoveryExtension, text);
    } catch (const platform::FileError& fallback) {
      // Joins both reasons, so the caller learns why each folder failed.
      throw platform::FileError(std::string(error.what()) + "; " + fallback.what());
    }
  }
}

std::filesystem::path WriteRecoveryFile(Context& c) { return KeepAsRecoveryFile(c, SavedDrawingText(c.s)); }

void TellOfRecoveredDrawing(Context& c) {
  std::vector<RecoveryFile> found;
  AddRecoveryFiles(c.machine.files, false, found);
  if (c.machine.state_folder) {
    const platform::TextFiles state(*c.machine.state_folder);
    state.remove_stale_temporaries(kRecoveryPrefix);
    AddRecoveryFiles(state, true, found);
  }
  if (found.empty()) return;
  // On a full tie max_element returns the first, which is the drawings folder's file, as those
  // were added first.
  const RecoveryFile& newest = *std::max_element(
      found.begin(), found.end(), [](const auto& a, const auto& b) { return a.order() < b.order(); });
  // After the prefix, the text fills the 64 columns before the closing bracket.
  std::string notice =
      (newest.inStateFolder ? "  Recovered (state dir): " : "  Recovered drawing: ") + newest.name;
  // Pads but never cuts: 21 columns of text and a 37-character name make 58, so 6 spaces are
  // added; a longer notice keeps its length.
  notice.resize(std::max<std::size_t>(notice.size(), kNoticeColumns), ' ');
  c.s.MessageTable[kRecoveredDrawing] = notice + "]";
  c.s.statusIndex = kRecoveredDrawing;
}

RecoveryOutcome KeepUnsavedDrawing(Context& c) {
  if (!HasUnsavedSteps(c.s)) {
    c.journal.Remove(c);
    return {};
  }
  try {
    const std::filesystem::path kept = WriteRecoveryFile(c);
    // Reached only when the write did not throw, so the journal goes only after its replacement
    // exists.
    c.journal.Remove(c);
    return {"the drawing was not saved; it is kept in " + kept.string(), false};
  } catch (const platform::FileError& error) {
    return {std::string("the drawing was not saved and cannot be kept (") + error.what() + ")", true};
  }
}

}  // namespace core
