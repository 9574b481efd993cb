#pragma once
// The journal: while the drawing has unsaved steps it is kept, as a save would write it, in a
// hidden file of this program's own in the drawings folder (or where the host keeps journals), so
// that a crash, kill -9 or power cut loses at most the last kJournalLag_s of steps. Each write
// replaces the journal as a whole.
//
// The program holds the lock of the journal's lock file for as long as it has a journal. At
// start-up, a journal whose lock no program holds was left by one that is gone and becomes a
// recovery file (see recovery.h).
#include <cstdint>
#include <optional>
#include <string>

#include "core/context.h"
#include "platform/files/file_lock.h"

namespace core {

inline constexpr const char* kJournalPrefix = ".DOODLUX-JOURNAL-";
// While steps keep coming, the journal is written this long after the first it lacks.
inline constexpr double kJournalLag_s = 2;
// Once steps stop, it is written after this long without one: the main loop looks once a blink
// of the cursor (0.2 s), so within half a second of the last step.
inline constexpr double kJournalQuiet_s = 0.25;

class Journal {
 public:
  // Start-up: turns journals that no running program holds into recovery files, and removes
  // what killed writes of journals and recovery files left.
  void RecoverLeftJournals(Context& c);
  // Once a pass of the main loop: writes the journal when it is due, and removes it once no steps
  // are unsaved (after a save, a load, an erase). Only looks at the clock and the drawing when
  // nothing is due.
  void Keep(Context& c);
  // Before the program waits for an answer: writes what the journal lacks at once.
  void KeepNow(Context& c);
  // The drawing was kept elsewhere or discarded: the journal and its lock file go.
  void Remove(Context& c);
  // The name of the journal file while there is one.
  const std::string& FileName() const { return fileName_; }

 private:
  void Write(Context& c);

  std::optional<platform::FileLock> lock_;
  std::string fileName_;       // the journal, once written
  std::string ownStem_;        // of the lock file and the journal, once the lock is taken
  std::uint64_t seen_ = 0;     // the drawing last looked at
  std::uint64_t written_ = 0;  // the drawing in the journal
  bool pending_ = false;       // the drawing differs from the journal
  double pendingSince_s_ = 0;
  double lastChange_s_ = 0;
};

}  // namespace core
