// Odd drawing files end to end: blank lines, files that are no regular files, permissions kept or
// refused, temporaries left by a killed save, and a symbolic link under a drawing's name.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/case_name.h"
#include "support/child_process.h"
#include "support/program_run.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using test_support::ProgramRun;
using test_support::RunOptions;
using test_support::WithFile;

// Puts unusual things on disk before a scripted run, then checks through text row 25, the state
// and the folder what the program made of them. The load and start-up tests come first, the saves
// over DOODLUX1.DWG after them. What a list of files cannot express, such as a mode, a FIFO or a
// link, is made by the prepare hook, which is given the run's folder. The save tests share one
// script: S, 1, then Y to agree to replacing the file that is there.
const std::string kFileNotFound =
    "[ <M>ore keys:        Disk file requested was not found!                       ]";
const std::string kSaved = "[ <M>ore keys:        Drawing saved to disk!                                   ]";
// A dot at 300, 100 and one at 320, 100.
constexpr const char* kTwoDots = " 4 , 2 , 300 , 100 , 15 , 0 \r\n300,100,0,13,320,100,0,13,0,0,<END>\r\n";

// The name becomes part of the test's name, where GoogleTest takes no spaces or punctuation.
struct BlankLines {
  const char* name;
  std::string file;
};

class BlankLinesTest : public testing::TestWithParam<BlankLines> {};

TEST_P(BlankLinesTest, AreSkipped) {
  ProgramRun run("key L\nkey 5\n", WithFile("DOODLUX5.DWG", GetParam().file));
  // Two dots of two rows each make 4. The dot at 320 shows that the reading went on past the blank
  // line instead of ending there.
  EXPECT_EQ(run.state().rowCount, 4);
  EXPECT_EQ(run.screen().pixel(300, 100), 15);
  EXPECT_EQ(run.screen().pixel(320, 100), 15);
  EXPECT_NE(run.text_row(25), kFileNotFound);
}

// Every case is the drawing of kTwoDots with blank lines put in at another place. The last one
// also uses bare line feeds, without carriage returns.
INSTANTIATE_TEST_SUITE_P(
    Files, BlankLinesTest,
    testing::Values(
        BlankLines{"AfterTheHeader",
                   " 4 , 2 , 300 , 100 , 15 , 0 \r\n\r\n300,100,0,13,320,100,0,13,0,0,<END>\r\n"},
        BlankLines{"OfSpaces",
                   " 4 , 2 , 300 , 100 , 15 , 0 \r\n   \t \r\n300,100,0,13,320,100,0,13,0,0,<END>\r\n"},
        BlankLines{"InTheHeader",
                   " 4 ,\r\n\r\n 2 , 300 , 100 , 15 , 0 \r\n300,100,0,13,320,100,0,13,0,0,<END>\r\n"},
        BlankLines{"BetweenRows",
                   " 4 , 2 , 300 , 100 , 15 , 0 \r\n300,100,0,13\r\n\n\r\n320,100,0,13,0,0,<END>\r\n"},
        BlankLines{"BeforeTheEnd", " 4 , 2 , 300 , 100 , 15 , 0 \n300,100,0,13,320,100,0,13\n\n0,0,<END>\n"}),
    test_support::CaseName{});

// The comma after 13 and the one that opens the next line have nothing but a line break between
// them. That is an empty field, not a blank line to skip, so the replay stops after the first
// dot's two rows.
TEST(BlankLines, AnEmptyFieldBetweenTwoCommasStillEndsTheReplay) {
  ProgramRun run("key L\nkey 5\n",
                 WithFile("DOODLUX5.DWG",
                          " 4 , 2 , 300 , 100 , 15 , 0 \r\n300,100,0,13,\r\n,320,100,0,13,0,0,<END>\r\n"));
  EXPECT_EQ(run.state().rowCount, 2);
  EXPECT_EQ(run.screen().pixel(320, 100), 0);
}

// Makes something that is not a regular file at the path.
using Maker = void (*)(const fs::path&);
// Opening a FIFO for reading normally blocks until somebody opens it for writing, and nobody does
// here.
void MakeFifo(const fs::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }
void MakeFolder(const fs::path& path) { fs::create_directory(path); }

struct NoRegularFile {
  const char* name;
  Maker make;
};

class NoRegularFileTest : public testing::TestWithParam<NoRegularFile> {};

// A run that waited on the open would never end: these end, with the file refused.
TEST_P(NoRegularFileTest, IsRefusedAtLoadAsAFileThatCannotBeRead) {
  // The maker is copied out of the parameter so that the lambda can capture it by value.
  const Maker make = GetParam().make;
  ProgramRun run("key Space\nkey Right 5\nkey L\nkey 5\n",
                 RunOptions{.prepare = [make](const fs::path& folder) { make(folder / "DOODLUX5.DWG"); }});
  // This reason shows that the program got through all its keys and did not hang on the open.
  EXPECT_EQ(run.stop_reason(), "the script is used up");
  EXPECT_EQ(run.text_row(25), kFileNotFound);
  EXPECT_EQ(run.state().rowCount, 3) << "the drawing stays";
}

// The script is empty because DOODLUX.DAT is read at start-up, without a command.
TEST_P(NoRegularFileTest, IsAMissingStartupDrawing) {
  const Maker make = GetParam().make;
  ProgramRun run("", RunOptions{.prepare = [make](const fs::path& folder) { make(folder / "DOODLUX.DAT"); }});
  EXPECT_EQ(run.stop_reason(), "the script is used up");
  EXPECT_EQ(run.text_row(25), kFileNotFound);
}

INSTANTIATE_TEST_SUITE_P(Kinds, NoRegularFileTest,
                         testing::Values(NoRegularFile{"Fifo", MakeFifo},
                                         NoRegularFile{"Folder", MakeFolder}),
                         test_support::CaseName{});

// Follows a symbolic link, so it gives the mode of the file the link points to.
fs::perms ModeOf(const fs::path& path) { return fs::status(path).permissions(); }

TEST(SavePermissions, TheNewFileKeepsTheOldOnesMode) {
  // 0664 is the telling one: with the common umask of 022 a newly created file loses its group
  // write bit, so the mode has to be set on purpose to come out the same.
  for (const fs::perms mode : {fs::perms(0600), fs::perms(0640), fs::perms(0664)}) {
    ProgramRun run(
        "key Enter\nkey S\nkey 1\nkey Y\n",
        RunOptions{.files = {{"DOODLUX1.DWG", kTwoDots}}, .prepare = [mode](const fs::path& folder) {
                     // The mode can only be set here because the listed files are already in the
                     // folder when prepare runs.
                     fs::permissions(folder / "DOODLUX1.DWG", mode);
                   }});
    EXPECT_EQ(run.text_row(25), kSaved);
    // Shows that a save took place; an untouched file would have kept its mode too.
    EXPECT_NE(run.file("DOODLUX1.DWG"), kTwoDots);
    EXPECT_EQ(ModeOf(run.folder() / "DOODLUX1.DWG"), mode);
  }
}

// Whether a read-only drawing stays as it is after S, 1 and Y, and message 12 shows.
bool ReadOnlyDrawingIsKept() {
  ProgramRun run("key Enter\nkey S\nkey 1\nkey Y\n",
                 RunOptions{.files = {{"DOODLUX1.DWG", kTwoDots}}, .prepare = [](const fs::path& folder) {
                              fs::permissions(folder / "DOODLUX1.DWG", fs::perms(0444));
                            }});
  // Gives a plain bool because it also runs in a forked child, whose failed expectations would not
  // reach the parent's test result. The single file in the folder means that no temporary was
  // left.
  return run.file("DOODLUX1.DWG") == kTwoDots && run.text_row(25) == kFileNotFound &&
         ModeOf(run.folder() / "DOODLUX1.DWG") == fs::perms(0444) && run.files().size() == 1;
}

// Renaming a new file over an old one needs write permission on the folder, not on the old file.
// The old file's mode would therefore not stop such a save by itself.
TEST(SavePermissions, ADrawingTheUserMayNotWriteIsNotReplaced) {
  if (::geteuid() != 0) {
    EXPECT_TRUE(ReadOnlyDrawingIsKept());
    return;
  }
  // Root may write anything: the user who may not is played by a child process as nobody.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group goes first, since a process that has given up root may no longer change it. If
    // either call fails, the && keeps the check from running as root.
    const bool kept = ::setgid(65534) == 0 && ::setuid(65534) == 0 && ReadOnlyDrawingIsKept();
    // Leaves at once, without exit handlers or static destructors; returning would let the child
    // carry on with the remaining tests as a second test runner.
    std::_Exit(kept ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // The exit code means something only after a normal exit, so a child killed by a signal fails
  // here as well.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

// A temporary's name holds the drawing's name and the id of the process that wrote it. Only the
// one with both the saved drawing's name and the id of an ended process goes; this test's own id
// stands for a writer still at work.
TEST(SaveTemporaries, ASaveClearsTheTemporariesOfItsDrawingThatAKilledSaveLeft) {
  const std::string stale = ".DOODLUX1.DWG." + std::to_string(test_support::ended_process_id()) + "-0.tmp";
  const std::string live = ".DOODLUX1.DWG." + std::to_string(::getpid()) + "-999999.tmp";
  const std::string other = ".DOODLUX2.DWG." + std::to_string(test_support::ended_process_id()) + "-0.tmp";
  ProgramRun run("key Enter\nkey S\nkey 1\nkey Y\n",
                 RunOptions{.files = {{"DOODLUX1.DWG", kTwoDots}, {stale, "1"}, {live, "2"}, {other, "3"}}});
  EXPECT_EQ(run.text_row(25), kSaved);
  EXPECT_FALSE(fs::exists(run.folder() / stale));
  EXPECT_TRUE(fs::exists(run.folder() / live)) << "a save in progress";
  EXPECT_TRUE(fs::exists(run.folder() / other)) << "another drawing's";
}

TEST(SaveLinks, ASaveOverASymbolicLinkReplacesTheLinkAndLeavesItsTargetAlone) {
  test_support::TempFolder outside;
  const fs::path target = outside.path() / "elsewhere.DWG";
  // The stream is a temporary object, closed at the end of this statement, so the bytes are on
  // disk before the run starts.
  std::ofstream(target, std::ios::binary) << kTwoDots;
  ProgramRun run("key Enter\nkey S\nkey 1\nkey Y\n", RunOptions{.prepare = [&](const fs::path& folder) {
                   fs::create_symlink(target, folder / "DOODLUX1.DWG");
                 }});
  EXPECT_EQ(run.text_row(25), kSaved);
  // Looks at the name itself without following it, which tells a new regular file from a link that
  // was written through.
  EXPECT_FALSE(fs::is_symlink(run.folder() / "DOODLUX1.DWG"));
  EXPECT_NE(run.file("DOODLUX1.DWG"), kTwoDots);
  std::ifstream in(target, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), kTwoDots);
}

}  // namespace
