// The title drawing that ships with the program: its script still draws exactly the committed file,
// and that file, replayed at start-up, shows exactly the picture the script drew.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/program_run.h"

namespace {

using test_support::ProgramRun;

const std::filesystem::path kAssets =
    std::filesystem::path(DOODLUX_TEST_DATA).parent_path().parent_path().parent_path() / "assets";

std::string Asset(const char* name) {
  std::ifstream in(kAssets / name, std::ios::binary);
  EXPECT_TRUE(in) << "missing " << (kAssets / name);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(TitleDrawing, TheScriptDrawsTheCommittedFileAndItsReplayShowsTheSamePicture) {
  const ProgramRun drawn(Asset("title.script"));
  const std::string committed = Asset("DOODLUX.DAT");
  ASSERT_EQ(drawn.file("DOODLUX1.DWG"), committed)
      << "regenerate assets/DOODLUX.DAT as assets/README.md says";

  test_support::RunOptions options;
  options.files = {{"DOODLUX.DAT", committed}};
  const ProgramRun title("", options);
  ASSERT_NE(title.text_row(25).find("< Press any <KEY> to continue >"), std::string::npos);
  int differences = 0;
  for (int y = 0; y <= 330; ++y) {
    for (int x = 0; x < 640; ++x) differences += drawn.screen().pixel(x, y) != title.screen().pixel(x, y);
  }
  EXPECT_EQ(differences, 0);
  EXPECT_EQ(title.state().soundMode, 2) << "the first drawing has full sound";
}

}  // namespace
