// The export command's use: batches, help, and every kind of bad input with its message and status.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "export/export_rig.h"
#include "support/case_name.h"

namespace export_test {
namespace {

namespace fs = std::filesystem;

// The --to folder and its parent do not exist when the run starts, so the first command also shows
// that the export makes both levels. Each output takes the drawing's name with its extension
// replaced: DOODLUX3.DWG becomes DOODLUX3.gif, its case kept.
TEST(ExportCommand, ExportsEachDrawingIntoTheFolderUnderItsOwnName) {
  ExportRig rig;
  rig.put("DOODLUX3.DWG", kSquareDrawing);
  rig.put("house.dat", kSquareDrawing);
  const auto run =
      rig.run({"export", "DOODLUX3.DWG", "house.dat", "--to", "out/pictures", "--format", "gif"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(fs::exists(rig.path("out/pictures/DOODLUX3.gif")));
  EXPECT_TRUE(fs::exists(rig.path("out/pictures/house.gif")));
  // This run writes into the folder the first one made, so an existing folder must be accepted
  // too. Without --format the picture is a PNG, and 1280 is the width it gets without --width.
  ASSERT_EQ(rig.run({"export", "DOODLUX3.DWG", "--to", "out"}).status, 0);
  EXPECT_EQ(test_support::read_png(rig.path("out/DOODLUX3.png")).width, 1280) << "PNG by default";
}

TEST(ExportCommand, BatchGoesOnPastADrawingThatFailsAndThenSaysSo) {
  ExportRig rig;
  rig.put("good.dwg", kSquareDrawing);
  // The missing drawing comes first on purpose: good.png can then only exist if the batch went on
  // after the failure. The status is 1 all the same, so a script sees that something was not
  // exported.
  const auto run = rig.run({"export", "missing.dwg", "good.dwg", "--to", "out"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("missing.dwg"), std::string::npos) << run.output;
  EXPECT_TRUE(fs::exists(rig.path("out/good.png")));
  EXPECT_FALSE(fs::exists(rig.path("out/missing.png")));
}

TEST(ExportCommand, HelpListsTheOptions) {
  ExportRig rig;
  const auto run = rig.run({"export", "--help"});
  EXPECT_EQ(run.status, 0);
  for (const char* option : {"--pixels", "--whole-screen", "--width", "--speed", "--to", "--format"}) {
    EXPECT_NE(run.output.find(option), std::string::npos) << option;
  }
}

// One bad command line and how it must end. In the table, status 1 goes with files that cannot be
// read, used or written where asked, and status 2 with arguments that are wrong in themselves.
struct BadCase {
  std::string name;
  std::vector<std::string> args;  // after "export"; the folder holds good.dwg and notes.txt
  int status;
  std::string message;  // part of the one line on stderr
};

class BadExport : public ::testing::TestWithParam<BadCase> {};

// Each case runs in a fresh rig with the same three files, so the exact list of names afterwards
// shows whether the failed export made, renamed or removed anything.
TEST_P(BadExport, FailsWithAClearMessageAndLeavesNoFile) {
  const BadCase& bad = GetParam();
  ExportRig rig;
  rig.put("good.dwg", kSquareDrawing);
  rig.put("notes.txt", "Shopping: bread, milk\r\n");
  // Not a picture at all, only bytes to recognise. Some cases name this file as the output, and
  // one names it as both drawing and output, so a failed run that opened it for writing too early
  // would be seen.
  rig.put("kept.png", "the old picture");
  std::vector<std::string> args{"export"};
  args.insert(args.end(), bad.args.begin(), bad.args.end());
  const auto run = rig.run(args);
  EXPECT_EQ(run.status, bad.status) << run.output;
  EXPECT_NE(run.output.find(bad.message), std::string::npos) << run.output;
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(rig.path("")))
    names.push_back(entry.path().filename().string());
  // A directory iterator gives names in no fixed order, so they are sorted before the comparison.
  // It also lists names that start with a dot, so a hidden temporary file would fail the test as
  // well.
  std::ranges::sort(names);
  EXPECT_EQ(names, (std::vector<std::string>{"good.dwg", "kept.png", "notes.txt"}))
      << "nothing written, nothing left";
  // The list of names cannot show that kept.png was emptied or replaced, so its content is
  // compared too.
  EXPECT_EQ(test_support::run_command({"cat", rig.path("kept.png").string()}).output, "the old picture");
}

// Some rows also fix the order of the checks. OutIsTheDrawing spells one file in two ways and
// expects that message although kept.png is no drawing, so the comparison is not of the text and
// comes before the header is judged. TwoDrawingsOneName names x/good.dwg, which does not exist,
// yet expects status 2: the clash is found from the names before a drawing is read.
INSTANTIATE_TEST_SUITE_P(
    Inputs, BadExport,
    ::testing::Values(
        BadCase{"MissingDrawing", {"nowhere.dwg", "out.png"}, 1, "nowhere.dwg: cannot read the drawing"},
        BadCase{"DrawingIsAFolder", {".", "out.png"}, 1, ".: is a folder"},
        BadCase{"NoDrawingHeader", {"notes.txt", "kept.png"}, 1, "notes.txt: not a drawing"},
        BadCase{"OutIsTheDrawing", {"kept.png", "./kept.png"}, 1, "./kept.png: is the drawing itself"},
        BadCase{"NoSuchOutputFolder", {"good.dwg", "gone/out.png"}, 1, "no such folder gone"},
        BadCase{"UnknownExtension", {"good.dwg", "out.bmp"}, 2, "unknown file type .bmp"},
        BadCase{"NoExtension", {"good.dwg", "out"}, 2, "unknown file type (no extension)"},
        BadCase{"UnknownFormat", {"good.dwg", "--to", "x", "--format", "tiff"}, 2, "unknown format tiff"},
        BadCase{"UnknownOption", {"good.dwg", "out.png", "--colour"}, 2, "unknown option --colour"},
        BadCase{"NoArguments", {}, 2, "give one DRAWING and one OUT"},
        BadCase{"ThreeFiles", {"good.dwg", "a.png", "b.png"}, 2, "give one DRAWING and one OUT"},
        BadCase{"WidthNotANumber", {"good.dwg", "out.png", "--width", "wide"}, 2, "--width takes"},
        BadCase{"WidthTooSmall", {"good.dwg", "out.png", "--width", "3"}, 2, "--width takes"},
        BadCase{"WidthMissing", {"good.dwg", "out.png", "--width"}, 2, "--width needs a value"},
        BadCase{"SpeedZero", {"good.dwg", "out.gif", "--speed", "0"}, 2, "--speed takes"},
        BadCase{"SpeedForAPicture", {"good.dwg", "out.png", "--speed", "2"}, 2, "--speed is for animations"},
        BadCase{
            "PixelsWithWidth", {"good.dwg", "out.png", "--pixels", "--width", "900"}, 2, "leave out --width"},
        BadCase{"ShapeForSound", {"good.dwg", "out.wav", "--whole-screen"}, 2, "not for sound"},
        BadCase{
            "FormatWithoutFolder", {"good.dwg", "out.png", "--format", "gif"}, 2, "--format goes with --to"},
        BadCase{"TwoDrawingsOneName",
                {"good.dwg", "x/good.dwg", "--to", "."},
                2,
                "both be exported to ./good.png"}),
    test_support::CaseName{});

TEST(ExportCommand, ADamagedBodyExportsWhatReplays) {
  // The rows stop making sense after the square's outline: the program ends the replay there.
  const std::string damaged =
      " 10 , 2 , 300 , 100 , 9 , 0 \r\n"
      "0,43,0,32,400,100,400,200,300,200,300,100,0,32,35#,!!\r\n";
  ExportRig rig;
  rig.put("damaged.dwg", damaged);
  const auto run = rig.run({"export", "damaged.dwg", "damaged.png", "--pixels"});
  ASSERT_EQ(run.status, 0) << run.output;
  // The expected picture is the headless replay of the same damaged text, so the test does not
  // decide for itself where the replay stops. It only asks that the export stops at the same place
  // and still counts as a success.
  EXPECT_EQ(difference(test_support::read_png(rig.path("damaged.png")),
                       screen_rows(replay_headless(damaged).screen, 331)),
            "");
}

TEST(ExportCommand, AnswersAReplayedEscWithItsDefaultAndGoesOn) {
  // The ESC recorded between the square's first two sides asks whether to go on drawing.
  const std::string with_esc =
      " 10 , 2 , 300 , 100 , 9 , 0 \r\n"
      "0,43,0,32,400,100,0,27,400,200,300,200,300,100,0,32,350,150,0,80\r\n"
      "0,0,<END>\r\n";
  ExportRig rig;
  rig.put("esc.dwg", with_esc);
  const auto run = rig.run({"export", "esc.dwg", "esc.png", "--pixels"});
  ASSERT_EQ(run.status, 0) << run.output;
  // The expected picture comes from kSquareDrawing, which has no ESC in it. If the question stayed
  // on the screen, or its answer ended the replay, the later sides and the fill would be missing
  // or covered.
  EXPECT_EQ(difference(test_support::read_png(rig.path("esc.png")), screen_rows(square_replay().screen, 331)),
            "")
      << "the same square, filled";
}

TEST(ExportCommand, AFullDiskLeavesNoPartialFile) {
  // A file size limit fails the write as a full disk does.
  ExportRig rig;
  rig.put("good.dwg", kSquareDrawing);
  // The limit has to be set in the shell that becomes the program, so this does not go through the
  // rig's run. Going over a file size limit normally kills the process with XFSZ; ignoring that
  // signal, which exec passes on, turns it into a failed write that the program can report. The
  // folder is $0 and the program $1, which saves quoting them.
  const auto run = test_support::run_command(
      {"sh", "-c",
       "ulimit -f 4 && trap '' XFSZ && cd \"$0\" && exec \"$1\" export good.dwg big.png --whole-screen",
       rig.path("").string(), std::string(DOODLUX_BINARY_DIR) + "/app/doodlux"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("big.png"), std::string::npos) << run.output;
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(rig.path("")))
    names.push_back(entry.path().filename().string());
  // One expected name needs no sorting: a partial big.png or a leftover temporary file would make
  // the list longer.
  EXPECT_EQ(names, std::vector<std::string>{"good.dwg"});
}

}  // namespace
}  // namespace export_test
