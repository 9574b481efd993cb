// The drawings that ship with the program: the title drawing and the one the icon is made from.
// Each script still draws exactly the committed file, and that file, replayed as the program uses
// it, shows exactly the picture the script drew.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/case_name.h"
#include "support/program_run.h"

namespace {

using test_support::ProgramRun;

const std::filesystem::path kRepository = DOODLUX_SOURCE_DIR;

std::string RepositoryFile(const std::string& name) {
  std::ifstream in(kRepository / name, std::ios::binary);
  EXPECT_TRUE(in) << "missing " << (kRepository / name);
  return {std::istreambuf_iterator<char>(in), {}};
}

struct ShippedDrawing {
  const char* name;
  const char* script;            // draws the drawing and saves it as drawing 1
  const char* drawing;           // the committed file
  const char* name_in_folder;    // where the program finds it
  const char* replay_script;     // replays it (after any start-up drawing)
  const char* readme;            // says how to make it again
  int left, top, right, bottom;  // the part of the screen that matters
};

class ShippedDrawings : public testing::TestWithParam<ShippedDrawing> {};

TEST_P(ShippedDrawings, TheScriptDrawsTheCommittedFileAndItsReplayShowsTheSamePicture) {
  const ShippedDrawing& c = GetParam();
  const ProgramRun drawn(RepositoryFile(c.script));
  const std::string committed = RepositoryFile(c.drawing);
  ASSERT_EQ(drawn.file("DOODLUX1.DWG"), committed)
      << "make " << c.drawing << " again as " << c.readme << " says";

  test_support::RunOptions options;
  options.files = {{c.name_in_folder, committed}};
  const ProgramRun replayed(c.replay_script, options);
  int differences = 0;
  for (int y = c.top; y < c.bottom; ++y) {
    for (int x = c.left; x < c.right; ++x)
      differences += drawn.screen().pixel(x, y) != replayed.screen().pixel(x, y);
  }
  EXPECT_EQ(differences, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ShippedDrawings,
    testing::Values(
        // Replayed at start-up, over the title screen the script drew on too: all of the drawing area.
        ShippedDrawing{"Title", "assets/title.script", "assets/DOODLUX.DAT", "DOODLUX.DAT", "",
                       "assets/README.md", 0, 0, 640, 331},
        // Loaded on a cleared screen, as the export loads it, while the script drew on the title
        // screen: the icon's square of the screen (packaging/CMakeLists.txt).
        ShippedDrawing{"Icon", "packaging/icon/icon.script", "packaging/icon/icon.dwg", "DOODLUX1.DWG",
                       "key L\nkey 1\n", "packaging/icon/README.md", 151, 92, 151 + 240, 92 + 175}),
    test_support::CaseName{});

TEST(TitleDrawing, EndsWithThePressAnyKeyLineAndFullSound) {
  test_support::RunOptions options;
  options.files = {{"DOODLUX.DAT", RepositoryFile("assets/DOODLUX.DAT")}};
  const ProgramRun title("", options);
  EXPECT_NE(title.text_row(25).find("< Press any <KEY> to continue >"), std::string::npos);
  EXPECT_EQ(title.state().soundMode, 2) << "the first drawing has full sound";
}

TEST(IconDrawing, EndsWithThePenWhereItsCursorIsNotDrawn) {
  test_support::RunOptions options;
  options.files = {{"DOODLUX1.DWG", RepositoryFile("packaging/icon/icon.dwg")}};
  const ProgramRun loaded("key L\nkey 1\n", options);
  EXPECT_LE(loaded.state().pen.x, 4) << "the pen's cursor would show in the icon";
}

}  // namespace
