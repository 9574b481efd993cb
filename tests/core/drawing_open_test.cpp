// Drawings opened from outside the numbered files: a file given at start-up, a file dropped onto
// the window, a drawing's text from a link; and Ctrl+S, which saves the drawing back to its file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/case_name.h"
#include "support/program_run.h"

namespace {

using test_support::ProgramRun;
using test_support::RunOptions;

// Opens drawings by path, by text and by a drop, and measures the results against runs that load
// the same bytes with L and a number. Ctrl+S is then checked against the file the drawing is tied
// to. Opening by path, a drop and a numbered load set that tie, a drawing from text has none,
// erasing removes it, and undoing a load brings back the earlier one. A drop is taken only outside
// replays, prompts and questions, so scripts wait for those to end where the drop has to succeed.
constexpr const char* kTitle = " 2 , 2 , 100 , 100 , 12 , 15 \r\n100,100,0,42,0,0,<END>\r\n";
// Drawn from (300,100) in colour 10: a line, a little circle, a square.
constexpr const char* kDrawing =
    " 4 , 2 , 300 , 100 , 10 , 15 \r\n300,100,0,77,330,100,0,46,0,47,0,0,<END>\r\n";
// Stands in for the drawing that must not get in: it is dropped only where the drop is refused.
constexpr const char* kOther = " 2 , 2 , 200 , 200 , 4 , 0 \r\n200,200,0,42,0,0,<END>\r\n";

// The path may be relative, as the names in the list are: it is looked up in the run's own folder.
RunOptions Opening(const std::string& path, test_support::Files files) {
  RunOptions options;
  options.files = std::move(files);
  options.open_path = path;
  return options;
}

int DrawingAreaDifferences(const ProgramRun& a, const ProgramRun& b) {
  int differences = 0;
  for (int y = 0; y <= 330; ++y) {
    for (int x = 0; x < 640; ++x) differences += a.screen().pixel(x, y) != b.screen().pixel(x, y);
  }
  return differences;
}

TEST(OpenAtStartup, ReplaysTheFileAsTheLoadCommandDoesAndContinuesItEvenWhenItIsNamedAsTheTitle) {
  const ProgramRun loaded("key L\nkey 3\n", RunOptions{.files = {{"DOODLUX3.DWG", kDrawing}}});
  // The opened file is called DOODLUX.DAT: its replay still ends as a load's, without the title's
  // key wait and the new drawing after it, so its rows stay the drawing.
  const ProgramRun opened("", Opening("DOODLUX.DAT", {{"DOODLUX.DAT", kDrawing}}));
  EXPECT_FALSE(opened.open_refusal().has_value());
  EXPECT_EQ(opened.state().replaying, 0);
  // The state keeps the full path, while the document name checked further down is only its last
  // part.
  EXPECT_EQ(opened.state().fileName, (opened.folder() / "DOODLUX.DAT").string());
  EXPECT_EQ(opened.state().rowCount, loaded.state().rowCount);
  EXPECT_EQ(opened.state().store, loaded.state().store);
  EXPECT_EQ(opened.state().startColour, 10);
  EXPECT_EQ(DrawingAreaDifferences(opened, loaded), 0);
  EXPECT_EQ(opened.machine().document.document_name(), "DOODLUX.DAT");
  EXPECT_EQ(opened.text_row(25).substr(15, 40), loaded.text_row(25).substr(15, 40));
}

TEST(OpenAtStartup, ADrawingsTextFromALinkReplaysTheSameButHasNoFileToSaveBackTo) {
  const ProgramRun loaded("key L\nkey 3\n", RunOptions{.files = {{"DOODLUX3.DWG", kDrawing}}});
  // No file is listed and no path given, so anything found in the folder afterwards could only
  // come from Ctrl+S.
  const ProgramRun opened("key Ctrl+S\n", RunOptions{.open_text = kDrawing});
  EXPECT_EQ(opened.state().store, loaded.state().store);
  EXPECT_EQ(DrawingAreaDifferences(opened, loaded), 0);
  EXPECT_EQ(opened.files().size(), 0U) << "Ctrl+S wrote a file";
  EXPECT_TRUE(opened.machine().document.last_notice().starts_with("Not saved"));
}

struct Refused {
  const char* name;
  // Given to the run as the path to open; the case "AFolder" uses "." to name the run's folder
  // itself.
  std::string path;
  test_support::Files files;
  const char* why;  // begins the reason
};

class OpenAtStartupRefused : public testing::TestWithParam<Refused> {};

TEST_P(OpenAtStartupRefused, SaysWhyAndPlaysTheTitle) {
  const Refused& c = GetParam();
  test_support::Files files = c.files;
  // The title is added to each case so that there is something to play once the file is refused.
  // That is also why the state's file name ends up as DOODLUX.DAT.
  files.emplace_back("DOODLUX.DAT", kTitle);
  const ProgramRun run("", Opening(c.path, files));
  // Has to be an assert, because the next line dereferences the reason.
  ASSERT_TRUE(run.open_refusal().has_value());
  EXPECT_TRUE(run.open_refusal()->starts_with(c.why)) << *run.open_refusal();
  EXPECT_EQ(run.state().fileName, "DOODLUX.DAT");
  // The title draws its circle around 100,100, so this pixel, 40 to the right, lies on the ring
  // and has the title's start colour 12.
  EXPECT_EQ(run.screen().pixel(140, 100), 12) << "the title's big circle";
  EXPECT_FALSE(run.state().document.has_value());
}

// A header takes six numbers, so "1,2,3,4,5" is one short. The table does have enough fields, but
// its first ones are letters.
INSTANTIATE_TEST_SUITE_P(
    Files, OpenAtStartupRefused,
    testing::Values(Refused{"Missing", "nothing.dwg", {}, "cannot open for reading (No such file"},
                    Refused{"AFolder", ".", {}, "not a regular file"},
                    Refused{"ACsvFile", "table.csv", {{"table.csv", "a,b,c\n1,2,3\n"}}, "not a drawing"},
                    Refused{"FiveNumbersOnly", "short.dwg", {{"short.dwg", "1,2,3,4,5"}}, "not a drawing"},
                    Refused{"Empty", "empty.dwg", {{"empty.dwg", ""}}, "not a drawing"}),
    test_support::CaseName());

// Both runs start from the same drawing and add the same steps, so the two files must match byte
// for byte. The reference run saves under number 4, which is not taken yet, so no question about
// replacing a file gets in its way.
TEST(SaveBack, CtrlSWritesTheOpenedFileAsASaveWouldWithoutAQuestion) {
  const char* script = "key Space\nkey Down 7\nkey *\n";
  const ProgramRun saved(std::string("key L\nkey 3\n") + script + "key S\nkey 4\n",
                         RunOptions{.files = {{"DOODLUX3.DWG", kDrawing}}});
  const ProgramRun opened(std::string(script) + "key Ctrl+S\n",
                          Opening("mine.doodlux", {{"mine.doodlux", kDrawing}}));
  EXPECT_EQ(opened.file("mine.doodlux"), saved.file("DOODLUX4.DWG"));
  EXPECT_FALSE(opened.state().unsavedSteps);
  EXPECT_EQ(opened.machine().document.last_notice(), "Saved mine.doodlux");
  EXPECT_EQ(opened.text_row(25).substr(15, 25), "       Drawing saved to d");
  // The opened file is the only one in the folder, so the save left neither a numbered copy nor a
  // temporary.
  EXPECT_EQ(opened.files().size(), 1U) << "nothing else written";
}

TEST(SaveBack, GoesToTheFileTheDrawingCameFromAndNowhereOnceItIsErased) {
  // The circle drawn by * changes the drawing, so a save that reached the file shows up as
  // different text.
  const ProgramRun numbered("key L\nkey 3\nkey *\nkey Ctrl+S\n",
                            RunOptions{.files = {{"DOODLUX3.DWG", kDrawing}}});
  EXPECT_NE(numbered.file("DOODLUX3.DWG"), kDrawing) << "a numbered load saves back to its number";

  // Esc, Y and Y erase the opened drawing. The circle drawn afterwards belongs to a new drawing
  // without a file, and Ctrl+S must not put it into mine.doodlux.
  const ProgramRun erased("key Esc\nkey Y\nkey Y\nkey *\nkey Ctrl+S\n",
                          Opening("mine.doodlux", {{"mine.doodlux", kDrawing}}));
  EXPECT_EQ(erased.file("mine.doodlux"), kDrawing);
  EXPECT_EQ(erased.machine().document.document_name(), "");

  // A drawing's own rows never save: only a person's key does.
  const std::string saving_row = " 2 , 2 , 300 , 100 , 10 , 15 \r\n300,100,0,19,0,42,0,0,<END>\r\n";
  const ProgramRun replayed("", Opening("mine.doodlux", {{"mine.doodlux", saving_row}}));
  EXPECT_EQ(replayed.file("mine.doodlux"), saving_row);
}

TEST(SaveBack, UndoingALoadGoesBackToTheEarlierDrawingsFileToo) {
  // The dropped drawing (with no steps) taken back: Ctrl+S saves the opened drawing to its own
  // file, and leaves the dropped one alone.
  const std::string empty = " 0 , 2 , 200 , 200 , 4 , 0 \r\n0,0,<END>\r\n";
  // The order matters: the first wait lets the opened drawing finish its replay, as a drop during
  // it would be refused, and the circle comes before the drop so that the undo has a changed
  // drawing to bring back.
  const ProgramRun run("wait 3\nkey *\ndrop empty.dwg\nwait 1\nkey Ctrl+Z\nkey Ctrl+S\n",
                       Opening("mine.doodlux", {{"mine.doodlux", kDrawing}, {"empty.dwg", empty}}));
  EXPECT_EQ(run.machine().document.document_name(), "mine.doodlux");
  EXPECT_EQ(run.file("empty.dwg"), empty);
  EXPECT_NE(run.file("mine.doodlux"), kDrawing);
  // 42 is the code of *, and it stands right before the end mark because the circle was the last
  // step before the drop.
  EXPECT_NE(run.file("mine.doodlux").find("0,42,0,0,<END>"), std::string::npos) << "with the big circle";
}

TEST(Drop, AFileDroppedAtTheMainLoopIsLoadedAsTheLoadCommandLoadsIt) {
  // Both runs draw a line first, so the comparison also covers how the old drawing is replaced.
  const ProgramRun loaded("key Space\nkey Right 9\nkey L\nkey 3\n",
                          RunOptions{.files = {{"DOODLUX3.DWG", kDrawing}}});
  const ProgramRun dropped("key Space\nkey Right 9\ndrop dropped.dwg\nwait 1\n",
                           RunOptions{.files = {{"dropped.dwg", kDrawing}}});
  EXPECT_EQ(dropped.state().store, loaded.state().store);
  EXPECT_EQ(DrawingAreaDifferences(dropped, loaded), 0);
  EXPECT_EQ(dropped.machine().document.document_name(), "dropped.dwg");
}

TEST(Drop, AGarbageFileGivesMessage12AndKeepsTheDrawing) {
  const ProgramRun run("key Space\nkey Right 9\ndrop junk.dwg\nwait 1\n",
                       RunOptions{.files = {{"junk.dwg", "PK\x03\x04 not a drawing"}}});
  EXPECT_EQ(run.text_row(25).substr(15, 40), "       Disk file requested was not found");
  // The line runs to the right from 160,70, where a new drawing starts, so this pixel is part of
  // it.
  EXPECT_EQ(run.screen().pixel(162, 70), 15) << "the line drawn before";
  EXPECT_GT(run.state().rowCount, 0);
}

TEST(Drop, IsRefusedWithANoticeWhileAReplayOrAPromptIsOpen) {
  // Twenty rows of sound take far longer to replay than the moment the drop comes at.
  std::string slow = " 21 , 2 , 300 , 100 , 10 , 15 \r\n";
  // Each pair 0,42 is another big circle at the same place. Only the time they take matters here,
  // not the picture.
  for (int i = 0; i < 20; ++i) slow += "0,42,";
  slow += "0,0,<END>\r\n";
  const ProgramRun replaying("wait 0.2\ndrop other.dwg\nwait 1\n",
                             Opening("slow.dwg", {{"slow.dwg", slow}, {"other.dwg", kOther}}));
  EXPECT_EQ(replaying.machine().document.document_name(), "slow.dwg");
  EXPECT_EQ(replaying.machine().document.last_notice(),
            "Not opened other.dwg: finish the replay, prompt or question first");

  // S opens the prompt for a file number, and the drop comes while it waits. Esc closes the prompt
  // only after that, and the last wait gives a drop that was merely put off the time to show up as
  // a document name.
  const ProgramRun prompting("key S\nwait 0.5\ndrop other.dwg\nwait 0.5\nkey Esc\nwait 1\n",
                             RunOptions{.files = {{"other.dwg", kOther}}});
  EXPECT_EQ(prompting.machine().document.document_name(), "");
  EXPECT_TRUE(prompting.machine().document.last_notice().starts_with("Not opened"));
}

}  // namespace
