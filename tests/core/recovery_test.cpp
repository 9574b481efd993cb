// Forced quits end to end: the window closed a second time, or a signal, keeps a drawing with
// unsaved steps in a new recovery file, and says so; a drawing with nothing unsaved leaves none.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/program.h"
#include "short_stroke.h"
#include "support/case_name.h"
#include "support/child_process.h"
#include "support/program_run.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using test_support::ProgramRun;
using test_support::RunOptions;

using core::kStroke;
using core::kStrokeFile;

// The recovery files of a run's folder, by name.
std::map<std::string, std::string> RecoveryFiles(const ProgramRun& run) {
  // Keyed by name, so the files come out in name order and a test can take the single one from
  // begin(). The prefix leaves out numbered drawings such as DOODLUX1.DWG, and also the temporary
  // files of a write, whose names begin with a dot.
  std::map<std::string, std::string> found;
  for (const auto& [name, bytes] : run.files()) {
    if (name.starts_with("DOODLUX-RECOVERED-")) found.emplace(name, bytes);
  }
  return found;
}

// One way of forcing the program to quit. Only a case whose script records more than the stroke
// has to give its own file bytes.
struct ForcedQuit {
  const char* name;
  const char* script;  // after kStroke, once the program waits for a key
  // A second close ends with 0, a signal with 128 plus its number: INT is 2 and gives 130, TERM 15
  // gives 143, HUP 1 gives 129.
  int status;
  std::string file = kStrokeFile;
};

class ForcedQuitTest : public testing::TestWithParam<ForcedQuit> {};

TEST_P(ForcedQuitTest, KeepsTheUnsavedDrawingInANewRecoveryFileAndSaysWhere) {
  // The idle step lets the stroke be finished and recorded before the quit arrives. Without it the
  // quit could cut the stroke short and the file bytes would differ.
  ProgramRun run(std::string(kStroke) + "idle\n" + GetParam().script);
  // The message the program ends with, which the app repeats on stderr.
  const std::string said = run.state().MessageText;
  EXPECT_FALSE(run.ended_by_itself());
  EXPECT_EQ(run.exit_status(), GetParam().status);
  const auto recovered = RecoveryFiles(run);
  // Fatal on purpose: the next line dereferences begin(), which an empty map does not allow.
  ASSERT_EQ(recovered.size(), 1u);
  const auto& [name, bytes] = *recovered.begin();
  EXPECT_EQ(bytes, GetParam().file);
  // DOODLUX-RECOVERED-YYYYMMDD-HHMMSS.DWG
  EXPECT_EQ(name.size(), 37u) << name;
  // The 37 characters are 18 for the prefix, 15 for date, hyphen and time, and 4 for the
  // extension, so a name with an added -2 would fail the length check above.
  EXPECT_TRUE(name.ends_with(".DWG")) << name;
  EXPECT_NE(said.find(name), std::string::npos) << said;
}

// The 0.6 s between the two closes is more than the half second within which they count as one
// request. In the save question case the header counts 5 pairs instead of 4, because 0,27 stands
// after the stroke's end at 168,70.
INSTANTIATE_TEST_SUITE_P(Quits, ForcedQuitTest,
                         testing::Values(ForcedQuit{"SecondClose", "close\nwait 0.6\nclose\n", 0},
                                         // A close is no answer to the save question; the N
                                         // before it is recorded, as in a save at that question.
                                         ForcedQuit{"CloseAtTheSaveQuestion", "key Esc\nkey N\nidle\nclose\n",
                                                    0,
                                                    " 5 , 2 , 160 , 70 , 15 , 0 \r\n"
                                                    "160,70,0,32,160,70,168,70,0,27,0,0,<END>\r\n"},
                                         ForcedQuit{"Interrupt", "signal INT\n", 130},
                                         ForcedQuit{"Terminate", "signal TERM\n", 143},
                                         ForcedQuit{"HangUp", "signal HUP\n", 129}),
                         test_support::CaseName{});

// The counterpart of SecondClose: 0.3 s lies within the half second, so the first close's question
// is still open when the script runs out.
TEST(ForcedQuit, ACloseWithinHalfASecondOfTheFirstIsTheSameRequest) {
  ProgramRun run(std::string(kStroke) + "idle\nclose\nwait 0.3\nclose\n");
  EXPECT_EQ(run.stop_reason(), "the script is used up");
  EXPECT_NE(run.text_row(25).find("Do you want to continue drawing"), std::string::npos) << run.text_row(25);
  // The stroke is unsaved here, so an empty result means that no quit was forced, not that there
  // was nothing to keep.
  EXPECT_TRUE(RecoveryFiles(run).empty());
}

struct NothingUnsaved {
  const char* name;
  const char* script;
};

class NothingUnsavedTest : public testing::TestWithParam<NothingUnsaved> {};

TEST_P(NothingUnsavedTest, LeavesNoRecoveryFile) {
  // DOODLUX1.DWG is there in every case, although only the Loaded case reads it. The idle step
  // puts the signal after the script's last key has taken effect.
  ProgramRun run(std::string(GetParam().script) + "idle\nsignal TERM\n",
                 RunOptions{.files = {{"DOODLUX1.DWG", kStrokeFile}}});
  // 128 + 15 shows that the signal ended the run; without this check a run that ended some other
  // way would also leave no file and pass.
  EXPECT_EQ(run.exit_status(), 143);
  EXPECT_TRUE(RecoveryFiles(run).empty());
}

// Saving goes to number 2 because number 1 already exists and would bring up the replace question.
// In the last case the second Space turns the line off before the save, so the 30 steps down
// afterwards draw nothing and leave nothing unsaved.
INSTANTIATE_TEST_SUITE_P(
    Drawings, NothingUnsavedTest,
    testing::Values(NothingUnsaved{"NothingDrawn", ""}, NothingUnsaved{"LineOffMovesOnly", "key Right 30\n"},
                    NothingUnsaved{"Saved", "key Space\nkey Right 8\nkey S\nkey 2\n"},
                    NothingUnsaved{"Loaded", "key Space\nkey Right 8\nkey L\nkey 1\n"},
                    NothingUnsaved{"Erased", "key Space\nkey Right 8\nkey Esc\nkey Y\nkey Y\n"},
                    NothingUnsaved{"MovedOffAfterTheSave",
                                   "key Space\nkey Right 8\nkey Space\nkey S\nkey 2\n"
                                   "key Down 30\n"}),
    test_support::CaseName{});

TEST(ForcedQuit, StepsAfterALoadAreUnsavedAgain) {
  // The drawing ends with the line on: Down goes on with its stroke.
  ProgramRun run("key L\nkey 1\nkey Down 5\nidle\nsignal TERM\n",
                 RunOptions{.files = {{"DOODLUX1.DWG", kStrokeFile}}});
  const auto recovered = RecoveryFiles(run);
  ASSERT_EQ(recovered.size(), 1u);
  // The load brings back the four pairs of the stroke and Down 5 adds 168,75, so the header counts
  // 5. The file holds the whole drawing, not just the steps after the load.
  EXPECT_EQ(recovered.begin()->second,
            " 5 , 2 , 160 , 70 , 15 , 0 \r\n160,70,0,32,160,70,168,70,168,75,0,0,<END>\r\n");
}

constexpr const char* kKept = "DOODLUX-RECOVERED-20261223-213612.DWG";
// The full 80 columns of the row, so the padding counts too. The name in it has to stay the same
// as kKept.
const std::string kRecoveredNotice =
    "[ <M>ore keys:   Recovered drawing: DOODLUX-RECOVERED-20261223-213612.DWG      ]";

struct NextStart {
  const char* name;
  test_support::Files files;
};

class NextStartTest : public testing::TestWithParam<NextStart> {};

// Stopped within the first seconds, while a title drawing's big circle still buzzes.
TEST_P(NextStartTest, SaysOnTheStatusRowThatARecoveredDrawingIsThere) {
  ProgramRun run("", RunOptions{.files = GetParam().files, .time_limit_s = 3});
  EXPECT_EQ(run.text_row(25), kRecoveredNotice);
}

// The older file of the two must not be the one named. The title drawing's second pair, 0,42, is
// the big circle, the same code that the * key records.
INSTANTIATE_TEST_SUITE_P(
    Folders, NextStartTest,
    testing::Values(NextStart{"WithoutAStartupDrawing", {{kKept, kStrokeFile}}},
                    NextStart{"NewestOfTwo",
                              {{"DOODLUX-RECOVERED-20250101-000000.DWG", kStrokeFile}, {kKept, kStrokeFile}}},
                    NextStart{
                        "DuringTheTitleDrawing",
                        {{kKept, kStrokeFile},
                         {"DOODLUX.DAT", " 2 , 2 , 300 , 100 , 15 , 0 \r\n300,100,0,42,0,0,<END>\r\n"}}}),
    test_support::CaseName{});

TEST(NextStart, TheNoticeIsShownOnceAndTheDrawingLoadsUnderANumberedName) {
  ProgramRun run("key M\nkey L\nkey 5\n",
                 RunOptions{.files = {{kKept, kStrokeFile}, {"DOODLUX5.DWG", kStrokeFile}}});
  EXPECT_EQ(run.state().rowCount, 3);  // and the stroke's end
  // Halfway along the loaded stroke, which runs from x = 160 to 168 on row 70 in the header's
  // colour 15.
  EXPECT_EQ(run.screen().pixel(165, 70), 15);
  // Loading the numbered copy must leave the recovery file in place.
  EXPECT_TRUE(run.has_file(kKept));
}

// The prefix alone does not make a recovered drawing: with a text file of that prefix the row
// still reports the start-up drawing as not found.
TEST(NextStart, WithoutARecoveredDrawingTheFirstStatusLineIsAsBefore) {
  ProgramRun run("", RunOptions{.files = {{"DOODLUX-RECOVERED-notes.txt", "x"}}});
  EXPECT_EQ(run.text_row(25),
            "[ <M>ore keys:        Disk file requested was not found!                       ]");
}

// Recovery files of the same second (NAME.DWG, NAME-2.DWG, ...) and of the state folder: the notice
// names the one written last.
struct Newest {
  const char* name;
  std::vector<std::pair<std::string, int>> drawings;  // names and seconds after a time
  std::vector<std::pair<std::string, int>> state;
  const char* notice;  // after the frame's prefix
};

class NewestTest : public testing::TestWithParam<Newest> {};

TEST_P(NewestTest, TheNoticeNamesTheNewestByWhenItWasWritten) {
  test_support::TempFolder state;
  // Each file's time is set after its stream, a temporary, has closed, or the write would replace
  // that time. The base time is taken anew at each call, so offsets are exact within one folder;
  // between the two folders a lead of one second has to outweigh the time between the calls.
  const auto place = [](const fs::path& folder, const auto& files) {
    const auto then = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const auto& [name, seconds] : files) {
      std::ofstream(folder / name) << kStrokeFile;
      fs::last_write_time(folder / name, then + std::chrono::seconds(seconds));
    }
  };
  place(state.path(), GetParam().state);
  ProgramRun run("",
                 RunOptions{.prepare = [&](const fs::path& folder) { place(folder, GetParam().drawings); },
                            .time_limit_s = 3,
                            .state_folder = state.path()});
  // The frame's prefix is 15 characters long; the comparison stops at the end of the notice and
  // ignores the padding.
  EXPECT_EQ(run.text_row(25).substr(0, 15 + std::string(GetParam().notice).size()),
            std::string("[ <M>ore keys: ") + GetParam().notice);
}

const std::string kStamp = "DOODLUX-RECOVERED-20261223-213612";

// Equal times are settled by the number, not by the text, in which -9 would sort after -10. Where
// the times differ they win over the stamp in the name. A drawing from the state folder is
// announced with other words.
INSTANTIATE_TEST_SUITE_P(
    Folders, NewestTest,
    testing::Values(Newest{"SecondOfTheSameSecond",
                           {{kStamp + ".DWG", 0}, {kStamp + "-2.DWG", 1}},
                           {},
                           "  Recovered drawing: DOODLUX-RECOVERED-20261223-213612-2.DWG"},
                    Newest{"TenthAfterTheNinth",
                           {{kStamp + "-9.DWG", 0}, {kStamp + "-10.DWG", 0}},
                           {},
                           "  Recovered drawing: DOODLUX-RECOVERED-20261223-213612-10.DWG"},
                    Newest{"CopiedLaterUnderAnOlderName",
                           {{"DOODLUX-RECOVERED-20250101-000000.DWG", 5}, {kStamp + ".DWG", 0}},
                           {},
                           "  Recovered drawing: DOODLUX-RECOVERED-20250101-000000.DWG"},
                    Newest{"InTheStateFolder",
                           {{kStamp + ".DWG", 0}},
                           {{kStamp + "-2.DWG", 1}},
                           "  Recovered (state dir): DOODLUX-RECOVERED-20261223-213612-2.DWG"}),
    test_support::CaseName{});

// Where the drawings folder cannot take the recovery file (gone, read-only, full), the state folder
// does; where neither can, the user is told and the status says so.
TEST(RecoveryFallback, GoesToTheStateFolderWhenTheDrawingsFolderCannotTakeIt) {
  test_support::TempFolder state;
  // Not created here: the program has to make this folder itself.
  const fs::path kept = state.path() / "doodlux";
  ProgramRun run(
      std::string(kStroke) + "idle\nsignal TERM\n",
      RunOptions{.prepare = [](const fs::path& folder) { fs::remove_all(folder); }, .state_folder = kept});
  EXPECT_EQ(run.exit_status(), 143);
  // Fatal because iterating over a missing folder would throw.
  ASSERT_TRUE(fs::is_directory(kept));
  int found = 0;
  for (const auto& entry : fs::directory_iterator(kept)) {
    ++found;
    // The message has to give the full path, since the file is not in the folder where the user
    // keeps drawings.
    EXPECT_NE(run.state().MessageText.find(entry.path().string()), std::string::npos)
        << run.state().MessageText;
  }
  EXPECT_EQ(found, 1);
}

TEST(RecoveryFallback, WhereNothingCanBeWrittenTheStatusSaysTheDrawingIsLost) {
  test_support::TempFolder state;
  std::ofstream(state.path() / "file") << "not a folder";
  // A regular file stands where a parent folder would have to be, so creating the state folder
  // fails whatever rights the test runs with.
  ProgramRun run(std::string(kStroke) + "idle\nsignal TERM\n",
                 RunOptions{.prepare = [](const fs::path& folder) { fs::remove_all(folder); },
                            .state_folder = state.path() / "file" / "doodlux"});
  // The loss takes the place of the usual 143, so a caller can tell it from a quit that kept the
  // drawing.
  EXPECT_EQ(run.exit_status(), core::Program::kDrawingLostStatus);
  EXPECT_NE(run.state().MessageText.find("cannot be kept"), std::string::npos) << run.state().MessageText;
}

TEST(NextStart, RemovesWhatAKilledRecoveryWriteLeft) {
  // A temporary name is a dot, the final name, a process id and a counter. The process id decides:
  // this one belongs to a process that has ended.
  const std::string stale =
      "." + kStamp + ".DWG." + std::to_string(test_support::ended_process_id()) + "-0.tmp";
  // The test's own id, which is sure to be running for as long as the program under test is.
  const std::string live = "." + kStamp + "-2.DWG." + std::to_string(::getpid()) + "-0.tmp";
  ProgramRun run("", RunOptions{.files = {{stale, "1"}, {live, "2"}}, .time_limit_s = 3});
  EXPECT_FALSE(run.has_file(stale));
  EXPECT_TRUE(run.has_file(live)) << "a write in progress";
}

}  // namespace
