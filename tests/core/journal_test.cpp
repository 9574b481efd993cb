// The journal end to end: while steps are unsaved the drawing is kept, paced by the clock, in a
// hidden file of the program's own; it goes when nothing is unsaved; one left by a program that is
// gone becomes a recovery file at the next start.
#include "core/journal.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files/file_lock.h"
#include "short_stroke.h"
#include "support/case_name.h"
#include "support/child_process.h"
#include "support/program_run.h"

namespace {

namespace fs = std::filesystem;
using test_support::ProgramRun;
using test_support::RunOptions;

using core::kStroke;
using core::kStrokeFile;

// The journal's drawing, when there is exactly one journal (and its lock file).
std::string OnlyJournal(const ProgramRun& run) {
  std::string text;
  int journals = 0;
  for (const auto& [name, bytes] : run.journal_files()) {
    if (name.ends_with(".DWG")) {
      ++journals;
      text = bytes;
    }
  }
  return journals == 1 ? text : "";
}

// The x of the last position row: where the stroke in a journal of a rightward stroke ended.
int LastX(const std::string& drawing) {
  const std::size_t end = drawing.rfind(",0,0,<END>");
  if (end == std::string::npos) return -1;
  const std::size_t y = drawing.rfind(',', end - 1);
  const std::size_t x = drawing.rfind(',', y - 1);
  return std::atoi(drawing.c_str() + x + 1);
}

struct Pacing {
  const char* name;
  const char* after;  // after kStroke, up to the run's end
  bool kept;          // the journal holds the stroke by then
};

class JournalPacingTest : public testing::TestWithParam<Pacing> {};

TEST_P(JournalPacingTest, KeepsTheDrawingWithinHalfASecondOfTheLastStep) {
  ProgramRun run(std::string(kStroke) + GetParam().after);
  EXPECT_EQ(OnlyJournal(run), GetParam().kept ? kStrokeFile : "") << run.journal_files().size();
}

INSTANTIATE_TEST_SUITE_P(Times, JournalPacingTest,
                         testing::Values(Pacing{"AtOnce", "", false},
                                         // Not on every step: a step is not held up by a write.
                                         Pacing{"AFifthOfASecondLater", "wait 0.2\n", false},
                                         Pacing{"HalfASecondLater", "wait 0.5\n", true},
                                         // Before the program waits for an answer, at once.
                                         Pacing{"AtAQuestion", "key Esc\n", true}),
                         test_support::CaseName{});

TEST(JournalPacing, StepsThatKeepComingAreKeptEveryTwoSecondsNotEveryStep) {
  // The held key repeats ~30 times a second, moving the pen a pixel each time.
  ProgramRun run("key Space\nhold Right 3.5\n");
  const int journalled = LastX(OnlyJournal(run));
  const int drawn = run.state().pen.x;
  EXPECT_GE(journalled, drawn - 2 * 31) << "at most two seconds behind";
  EXPECT_LT(journalled, drawn - 3) << "not rewritten on every step";
}

struct Gone {
  const char* name;
  const char* after;  // after kStroke and half a second, when the journal is there
};

class JournalGoneTest : public testing::TestWithParam<Gone> {};

TEST_P(JournalGoneTest, GoesOnceNoStepIsUnsaved) {
  ProgramRun run(std::string(kStroke) + "wait 0.5\n" + GetParam().after,
                 RunOptions{.files = {{"DOODLUX1.DWG", kStrokeFile}}});
  EXPECT_TRUE(run.journal_files().empty()) << run.journal_files().begin()->first;
  for (const auto& [name, bytes] : run.files()) EXPECT_FALSE(name.starts_with("DOODLUX-RECOVERED-")) << name;
}

INSTANTIATE_TEST_SUITE_P(
    Ways, JournalGoneTest,
    testing::Values(Gone{"Saved", "key S\nkey 2\nidle\n"}, Gone{"Loaded", "key L\nkey 1\nidle\n"},
                    Gone{"Erased", "key Esc\nkey Y\nkey Y\nidle\n"},
                    // Undone back to the drawing as it was at the start: nothing is unsaved.
                    Gone{"UndoneToTheStart", "key Backspace 9\nidle\n"},
                    // The user chose to discard the drawing.
                    Gone{"TypedNAtTheSaveQuestion", "key Esc\nkey N\nkey N\n"},
                    Gone{"EnterAtTheSaveQuestion", "key Esc\nkey N\nkey Enter\n"}),
    test_support::CaseName{});

TEST(JournalGone, AKeptRecoveryFileTakesItsPlace) {
  ProgramRun run(std::string(kStroke) + "wait 0.5\nsignal TERM\n");
  EXPECT_TRUE(run.journal_files().empty());
  int recovered = 0;
  for (const auto& [name, bytes] : run.files()) recovered += name.starts_with("DOODLUX-RECOVERED-") ? 1 : 0;
  EXPECT_EQ(recovered, 1);
}

TEST(LeftJournal, OneNoProgramHoldsBecomesARecoveryFileAtTheNextStart) {
  const std::string stem =
      std::string(core::kJournalPrefix) + std::to_string(test_support::ended_process_id());
  const std::string staleWrite =
      "." + stem + ".DWG." + std::to_string(test_support::ended_process_id()) + "-0.tmp";
  // Killed before the lock file was removed, as kill -9 leaves them.
  ProgramRun run("",
                 RunOptions{.files = {{stem + ".DWG", kStrokeFile}, {stem + ".lock", ""}, {staleWrite, "x"}},
                            .time_limit_s = 3});
  std::string recovered;
  for (const auto& [name, bytes] : run.files()) {
    if (name.starts_with("DOODLUX-RECOVERED-")) recovered = name;
  }
  ASSERT_FALSE(recovered.empty());
  EXPECT_EQ(run.file(recovered), kStrokeFile);
  EXPECT_NE(run.text_row(25).find("Recovered drawing: " + recovered), std::string::npos) << run.text_row(25);
  EXPECT_TRUE(run.journal_files().empty()) << "journal, lock file and the killed write's temporary are gone";
  EXPECT_FALSE(fs::exists(run.folder() / staleWrite));
}

TEST(LeftJournal, OneARunningProgramHoldsIsLeftAlone) {
  const std::string stem = std::string(core::kJournalPrefix) + "running";
  std::optional<platform::FileLock> held;
  ProgramRun run("", RunOptions{.files = {{stem + ".DWG", kStrokeFile}},
                                .prepare =
                                    [&](const fs::path& folder) {
                                      held = platform::FileLock::take(folder / (stem + ".lock"));
                                    },
                                .time_limit_s = 3});
  ASSERT_TRUE(held);
  EXPECT_EQ(run.journal_files().size(), 2u);
  EXPECT_EQ(run.file(stem + ".DWG"), kStrokeFile);
  for (const auto& [name, bytes] : run.files()) EXPECT_FALSE(name.starts_with("DOODLUX-RECOVERED-")) << name;
}

TEST(OwnJournal, TwoProgramsOnOneFolderNeverShareOne) {
  // The other program's journal under this process's id, still held: this one takes another name.
  const std::string taken = std::string(core::kJournalPrefix) + std::to_string(::getpid());
  std::optional<platform::FileLock> held;
  ProgramRun run(std::string(kStroke) + "wait 0.5\n",
                 RunOptions{.files = {{taken + ".DWG", "theirs"}}, .prepare = [&](const fs::path& folder) {
                              held = platform::FileLock::take(folder / (taken + ".lock"));
                            }});
  ASSERT_TRUE(held);
  const auto journals = run.journal_files();
  EXPECT_EQ(journals.at(taken + ".DWG"), "theirs");
  EXPECT_EQ(journals.at(taken + "-2.DWG"), kStrokeFile);
}

}  // namespace
