// Forced quits end to end: the window closed a second time, or a signal, keeps a drawing with
// unsaved steps in a new recovery file, and says so; a drawing with nothing unsaved leaves none.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "support/case_name.h"
#include "support/program_run.h"

namespace {

using test_support::ProgramRun;
using test_support::RunOptions;

constexpr const char* kStroke = "key Space\nkey Right 8\n";
// What a save of kStroke writes.
constexpr const char* kStrokeFile = " 4 , 2 , 160 , 70 , 15 , 0 \r\n160,70,0,32,160,70,168,70,0,0,<END>\r\n";

// The recovery files of a run's folder, by name.
std::map<std::string, std::string> RecoveryFiles(const ProgramRun& run) {
  std::map<std::string, std::string> found;
  for (const auto& [name, bytes] : run.files()) {
    if (name.starts_with("DOODLUX-RECOVERED-")) found.emplace(name, bytes);
  }
  return found;
}

struct ForcedQuit {
  const char* name;
  const char* script;  // after kStroke, once the program waits for a key
  int status;
  std::string file = kStrokeFile;
};

class ForcedQuitTest : public testing::TestWithParam<ForcedQuit> {};

TEST_P(ForcedQuitTest, KeepsTheUnsavedDrawingInANewRecoveryFileAndSaysWhere) {
  ProgramRun run(std::string(kStroke) + "idle\n" + GetParam().script);
  // The message the program ends with, which the app repeats on stderr.
  const std::string said = run.state().MessageText;
  EXPECT_FALSE(run.ended_by_itself());
  EXPECT_EQ(run.exit_status(), GetParam().status);
  const auto recovered = RecoveryFiles(run);
  ASSERT_EQ(recovered.size(), 1u);
  const auto& [name, bytes] = *recovered.begin();
  EXPECT_EQ(bytes, GetParam().file);
  // DOODLUX-RECOVERED-YYYYMMDD-HHMMSS.DWG
  EXPECT_EQ(name.size(), 37u) << name;
  EXPECT_TRUE(name.ends_with(".DWG")) << name;
  EXPECT_NE(said.find(name), std::string::npos) << said;
}

INSTANTIATE_TEST_SUITE_P(Quits, ForcedQuitTest,
                         testing::Values(ForcedQuit{"SecondClose", "close\nwait 0.6\nclose\n", 0},
                                         // The answer N is recorded, as in a save at that question.
                                         ForcedQuit{"CloseAtTheExitQuestion",
                                                    "key Esc\nkey N\nidle\nclose\nwait 0.6\nclose\n", 0,
                                                    " 5 , 2 , 160 , 70 , 15 , 0 \r\n"
                                                    "160,70,0,32,160,70,168,70,0,27,0,0,<END>\r\n"},
                                         ForcedQuit{"Interrupt", "signal INT\n", 130},
                                         ForcedQuit{"Terminate", "signal TERM\n", 143},
                                         ForcedQuit{"HangUp", "signal HUP\n", 129}),
                         test_support::CaseName{});

TEST(ForcedQuit, ACloseWithinHalfASecondOfTheFirstIsTheSameRequest) {
  ProgramRun run(std::string(kStroke) + "idle\nclose\nwait 0.3\nclose\n");
  EXPECT_EQ(run.stop_reason(), "the script is used up");
  EXPECT_NE(run.text_row(25).find("Do you want to continue drawing"), std::string::npos) << run.text_row(25);
  EXPECT_TRUE(RecoveryFiles(run).empty());
}

struct NothingUnsaved {
  const char* name;
  const char* script;
};

class NothingUnsavedTest : public testing::TestWithParam<NothingUnsaved> {};

TEST_P(NothingUnsavedTest, LeavesNoRecoveryFile) {
  ProgramRun run(std::string(GetParam().script) + "idle\nsignal TERM\n",
                 RunOptions{.files = {{"DOODLUX1.DWG", kStrokeFile}}});
  EXPECT_EQ(run.exit_status(), 143);
  EXPECT_TRUE(RecoveryFiles(run).empty());
}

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
  EXPECT_EQ(recovered.begin()->second,
            " 5 , 2 , 160 , 70 , 15 , 0 \r\n160,70,0,32,160,70,168,70,168,75,0,0,<END>\r\n");
}

constexpr const char* kKept = "DOODLUX-RECOVERED-20261223-213612.DWG";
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
  EXPECT_EQ(run.screen().pixel(165, 70), 15);
  EXPECT_TRUE(run.has_file(kKept));
}

TEST(NextStart, WithoutARecoveredDrawingTheFirstStatusLineIsAsBefore) {
  ProgramRun run("", RunOptions{.files = {{"DOODLUX-RECOVERED-notes.txt", "x"}}});
  EXPECT_EQ(run.text_row(25),
            "[ <M>ore keys:        Disk file requested was not found!                       ]");
}

}  // namespace
