// A save keeps the stroke being drawn: whatever the line state at the moment of the save, the file
// replays to the picture on the screen, and loading and saving it again gives the same file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>

#include "support/case_name.h"
#include "support/program_run.h"

namespace {

using test_support::ProgramRun;
using test_support::RunOptions;
using test_support::WithFile;

constexpr const char* kFreshDrawingAt300By100 = "key Esc\nkey Y\nkey Y\n";

// The drawing areas match, but for the blinking pen cursor of each run.
void ExpectSamePicture(const ProgramRun& a, const ProgramRun& b) {
  const auto near_pen = [](const ProgramRun& run, int x, int y) {
    return std::abs(x - run.state().pen.x) <= 4 && std::abs(y - run.state().pen.y) <= 4;
  };
  int differences = 0;
  for (int y = 0; y <= 330; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (near_pen(a, x, y) || near_pen(b, x, y)) continue;
      differences += a.screen().pixel(x, y) != b.screen().pixel(x, y);
    }
  }
  EXPECT_EQ(differences, 0);
}

// The file a load of the drawing and a save straight after it write.
std::string LoadedAndSavedAgain(const std::string& bytes) {
  ProgramRun run("key L\nkey 3\nkey S\nkey 4\n", WithFile("DOODLUX3.DWG", bytes));
  return run.file("DOODLUX4.DWG");
}

struct StrokeCase {
  const char* name;
  const char* drawing;  // after a fresh drawing at 300, 100
  const char* save;     // the save, at its moment in the drawing
  bool mouse = false;
};

void PrintTo(const StrokeCase& stroke, std::ostream* out) { *out << stroke.name; }

class StrokeSave : public testing::TestWithParam<StrokeCase> {};

TEST_P(StrokeSave, TheFileReplaysToThePictureAndASecondCycleIsTheSameFile) {
  RunOptions options;
  options.mouse = GetParam().mouse;
  ProgramRun drawn(std::string(kFreshDrawingAt300By100) + GetParam().drawing + GetParam().save, options);
  const std::string saved = drawn.file("DOODLUX3.DWG");

  ProgramRun loaded("key L\nkey 3\n", WithFile("DOODLUX3.DWG", saved));
  ExpectSamePicture(drawn, loaded);

  const std::string again = LoadedAndSavedAgain(saved);
  EXPECT_EQ(LoadedAndSavedAgain(again), again);
}

INSTANTIATE_TEST_SUITE_P(
    LineStatesAndSaveMoments, StrokeSave,
    testing::Values(
        StrokeCase{"LineOnInTheFirstRun", "key Space\nkey Right 40\n", "key S\nkey 3\n"},
        StrokeCase{"LineOnAfterATurn", "key Space\nkey Right 40\nkey Down 40\n", "key S\nkey 3\n"},
        StrokeCase{"LineOnDiagonalAfterATurn", "key Space\nkey Right 10\nkey PgDn 12\n", "key S\nkey 3\n"},
        StrokeCase{"LineOnBackAlongItself", "key Space\nkey Right 10\nkey Left 4\n", "key S\nkey 3\n"},
        StrokeCase{"LineJustSwitchedOn", "key Right 7\nkey Space\n", "key S\nkey 3\n"},
        StrokeCase{"LineOnAfterACommand", "key Space\nkey Down 9\nkey Enter\n", "key S\nkey 3\n"},
        StrokeCase{"LineOffAfterAStroke", "key Space\nkey Up 9\nkey Space\n", "key S\nkey 3\n"},
        StrokeCase{"LineOffMovedOnAfterAStroke", "key Space\nkey Up 9\nkey Space\nkey Left 30\n",
                   "key S\nkey 3\n"},
        StrokeCase{"SavedMidStrokeThenDrawnOnAndSavedAgain",
                   "key Space\nkey Right 10\nkey S\nkey 3\nkey Right 10\nkey Down 5\n",
                   "key S\nkey 3\nkey Y\n"},
        StrokeCase{"LineOnAfterAMouseJump", "key Space\nidle\nmouse 340 160\nwait 0.3\n", "key S\nkey 3\n",
                   true}),
    test_support::CaseName{});

TEST(StrokeSave, TheStrokeBeingDrawnEndsTheFile) {
  ProgramRun run("key Space\nkey Right 40\nkey Down 40\nkey S\nkey 3\n");
  EXPECT_EQ(run.file("DOODLUX3.DWG"),
            " 5 , 2 , 160 , 70 , 15 , 0 \r\n160,70,0,32,160,70,200,70,200,110,0,0,<END>\r\n");
  EXPECT_EQ(run.state().rowCount, 4) << "the save records nothing";
}

TEST(StrokeSave, ALongDrawingKeepsEveryRowThroughLoadAndSave) {
  // A zigzag of turns with the line on, saved in the middle of its last stroke.
  std::string script = std::string(kFreshDrawingAt300By100) + "key Space\n";
  for (int i = 0; i < 1200; ++i) script += i % 2 == 0 ? "key Right 2\n" : "key Down 1\n";
  ProgramRun drawn(script + "key S\nkey 3\n");
  const std::string saved = drawn.file("DOODLUX3.DWG");
  const std::string again = LoadedAndSavedAgain(saved);
  EXPECT_EQ(again, saved);
  EXPECT_EQ(LoadedAndSavedAgain(again), again);
}

// At the row limit a drawing file never holds more than the store: what does not fit is said, as
// the full store is, instead of a success.
struct FullStoreCase {
  const char* name;
  const char* drawing;
  const char* last_row;  // of the saved file
  bool all_kept;
};

class FullStoreSaveTest : public testing::TestWithParam<FullStoreCase> {};

// The rows of the file's body, less the end pair.
int Rows(const std::string& file) {
  int fields = 0;
  bool inField = false;
  for (std::size_t i = file.find('\n') + 1; i < file.size(); ++i) {
    const bool separator = file[i] == ',' || file[i] == '\r' || file[i] == '\n';
    if (!separator && !inField) ++fields;
    inField = !separator;
  }
  return fields / 2 - 1;
}

TEST_P(FullStoreSaveTest, WritesAtMost5000RowsAndSaysWhenTheEndDoesNotFit) {
  const std::string drawing = GetParam().drawing;
  ProgramRun saved(drawing + "key S\nkey 0\n");
  const std::string file = saved.file("DOODLUX0.DWG");
  EXPECT_TRUE(file.starts_with(" 5000 , ")) << file.substr(0, 20);
  EXPECT_EQ(Rows(file), 5000);
  EXPECT_TRUE(file.ends_with(std::string(GetParam().last_row) + "\r\n0,0,<END>\r\n"))
      << file.substr(file.size() - 40);
  const std::string notice =
      GetParam().all_kept ? "Drawing saved to disk!" : "Out of storage space for bigger drawing!";
  EXPECT_NE(saved.text_row(25).find(notice), std::string::npos) << saved.text_row(25);

  // The journal and the recovery file follow the same rule.
  ProgramRun journalled(drawing + "wait 0.5\n");
  const auto journal = journalled.journal_files();
  const auto kept =
      std::ranges::find_if(journal, [](const auto& entry) { return entry.first.ends_with(".DWG"); });
  ASSERT_NE(kept, journal.end());
  EXPECT_EQ(kept->second, file);
  ProgramRun ended(drawing + "signal TERM\n");
  for (const auto& [name, bytes] : ended.files()) EXPECT_EQ(bytes, file) << name;
  EXPECT_EQ(ended.files().size(), 1u);

  // So does Ctrl+S into an opened file, in the title too.
  RunOptions opening = WithFile("mine.doodlux", " 0 , 2 , 160 , 70 , 15 , 0 \r\n0,0,<END>\r\n");
  opening.open_path = "mine.doodlux";
  ProgramRun saved_back(drawing + "key Ctrl+S\n", opening);
  EXPECT_EQ(saved_back.file("mine.doodlux"), file);
  EXPECT_NE(saved_back.text_row(25).find(notice), std::string::npos) << saved_back.text_row(25);
  EXPECT_EQ(saved_back.machine().document.last_notice().ends_with("the drawing is full"),
            !GetParam().all_kept)
      << saved_back.machine().document.last_notice();
}

INSTANTIATE_TEST_SUITE_P(
    Drawings, FullStoreSaveTest,
    testing::Values(
        FullStoreCase{"StrokeEndFits", "key \\ 4996\nkey Space\nkey Right 50\n", "160,70,210,70", true},
        FullStoreCase{"StrokeEndDoesNotFit", "key \\ 4997\nkey Space\nkey Right 50\n", "0,32,160,70", false},
        // Its row was counted beyond the store: the next step would have said so.
        FullStoreCase{"LastStepBeyondTheStore", "key \\ 5000\n", "0,92,0,92", false}),
    test_support::CaseName{});

}  // namespace
