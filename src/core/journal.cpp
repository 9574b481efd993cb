#include "core/journal.h"

#include <cstring>
#include <set>
#include <vector>

#include "core/drawing_files.h"
#include "core/recorder.h"
#include "core/recovery.h"
#include "platform/errors.h"

namespace core {

namespace {

constexpr const char* kJournalExtension = ".DWG";
constexpr const char* kLockExtension = ".lock";
// A journal is a drawing file of at most 5000 rows; anything much larger is not one of ours.
constexpr std::size_t kLongestJournal = 1 << 20;
// Names tried for this program's own journal.
constexpr int kOwnNames = 100;

// A float's bits, for values a file may set far outside any integer's range (the page's library
// has no std::bit_cast).
std::uint32_t Bits(float value) {
  std::uint32_t bits = 0;
  static_assert(sizeof bits == sizeof value);
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// Changes whenever the file a save would write changes; never 0.
std::uint64_t DrawingFingerprint(const ProgramState& s) {
  std::uint64_t hash = 1469598103934665603ULL;
  const auto mix = [&hash](std::int64_t value) {
    hash ^= static_cast<std::uint64_t>(value);
    hash *= 1099511628211ULL;
  };
  mix(s.rowCount);
  for (int i = 1; i <= std::min<int>(s.rowCount, kMaxRows); ++i) {
    mix(s.store[i].first);
    mix(s.store[i].second);
  }
  const std::optional<StepRow> strokeEnd = PendingStrokeEnd(s);
  mix(strokeEnd ? strokeEnd->first : -1);
  mix(strokeEnd ? strokeEnd->second : -1);
  mix(Bits(s.soundMode));
  mix(s.startX);
  mix(s.startY);
  mix(Bits(s.startColour));
  mix(Bits(s.startLineState));
  return hash == 0 ? 1 : hash;
}

// The journal of a stem whose lock has been taken: kept as a recovery file, then removed. One that
// cannot be kept stays for a later start.
void RecoverJournal(Context& c, const std::string& stem) {
  auto& files = c.machine.journal_files();
  const std::string name = stem + kJournalExtension;
  const std::optional<std::string> text = files.read_whole(name, kLongestJournal);
  if (!text) return;
  try {
    KeepAsRecoveryFile(c, *text);
    files.remove(name);
  } catch (const platform::FileError&) {
  }
}

}  // namespace

void Journal::RecoverLeftJournals(Context& c) {
  auto& files = c.machine.journal_files();
  files.remove_stale_temporaries(kJournalPrefix);
  c.machine.files.remove_stale_temporaries(kRecoveryPrefix);
  std::set<std::string> stems;
  for (const std::string& name : files.names_starting_with(kJournalPrefix)) {
    for (const std::string extension : {kJournalExtension, kLockExtension}) {
      if (name.ends_with(extension)) stems.insert(name.substr(0, name.size() - extension.size()));
    }
  }
  for (const std::string& stem : stems) {
    std::optional<platform::FileLock> lock = files.take_lock(stem + kLockExtension);
    if (!lock) continue;  // its program is running
    RecoverJournal(c, stem);
    lock->remove();
  }
}

void Journal::Keep(Context& c) {
  if (!HasUnsavedSteps(c.s)) {
    if (lock_) Remove(c);
    return;
  }
  const double now = c.machine.host.now_s();
  const std::uint64_t fingerprint = DrawingFingerprint(c.s);
  if (fingerprint != seen_) {
    seen_ = fingerprint;
    lastChange_s_ = now;
    if (!pending_) pendingSince_s_ = now;
    pending_ = fingerprint != written_;
  }
  if (pending_ && (now >= pendingSince_s_ + kJournalLag_s || now >= lastChange_s_ + kJournalQuiet_s))
    Write(c);
}

void Journal::KeepNow(Context& c) {
  if (!HasUnsavedSteps(c.s)) {
    if (lock_) Remove(c);
    return;
  }
  seen_ = DrawingFingerprint(c.s);
  pending_ = seen_ != written_;
  if (pending_) Write(c);
}

void Journal::Write(Context& c) {
  auto& files = c.machine.journal_files();
  if (!lock_) {
    // The first journal of this run: a name of its own, under a lock held to the run's end.
    const std::string base = kJournalPrefix + std::to_string(platform::process_id());
    for (int n = 1; n <= kOwnNames && !lock_; ++n) {
      const std::string stem = n == 1 ? base : base + "-" + std::to_string(n);
      lock_ = files.take_lock(stem + kLockExtension);
      if (!lock_) continue;
      // Left by a program that had this process's id before: it is gone, as the lock was free.
      RecoverJournal(c, stem);
      ownStem_ = stem;
    }
  }
  const double now = c.machine.host.now_s();
  pending_ = false;
  try {
    if (!lock_) throw platform::FileError("no journal can be locked");
    const std::string name = ownStem_ + kJournalExtension;
    files.replace(name, SavedDrawingText(c.s));
    fileName_ = name;
    written_ = seen_;
  } catch (const platform::FileError&) {
    // Tried again once a lag has passed, not on every pass.
    pending_ = true;
    pendingSince_s_ = now;
    lastChange_s_ = now + kJournalLag_s;
  }
}

void Journal::Remove(Context& c) {
  if (!fileName_.empty()) c.machine.journal_files().remove(fileName_);
  // Its own temporaries are gone with any failed write; the lock file goes last.
  fileName_.clear();
  if (lock_) lock_->remove();
  lock_.reset();
  ownStem_.clear();
  seen_ = 0;
  written_ = 0;
  pending_ = false;
}

}  // namespace core
