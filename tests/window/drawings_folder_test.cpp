// The window's drawings folder: the one given, else ~/Doodlux; one the program makes gets the title
// drawing.
#include "platform/sdl/drawings_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/case_name.h"
#include "support/child_process.h"
#include "support/temp_folder.h"

namespace platform::sdl {
namespace {

namespace fs = std::filesystem;

// The stream is a temporary, so it is flushed and closed when the statement ends, and a read
// straight after sees the bytes.
void write(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

// A file that is missing gives an empty string rather than an error, so comparing the result with
// the expected bytes also shows that the file exists.
std::string read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The given folders are chosen with a null home, which shows that the home is not needed once a
// folder is named. Only a folder that does not exist yet comes back with to_prepare set.
TEST(ChooseDrawingsFolder, TakesTheGivenFolderElseDoodluxInHome) {
  const test_support::TempFolder home;
  const DrawingsFolder given = choose_drawings_folder(home.path(), nullptr);
  EXPECT_EQ(given.path, home.path());
  EXPECT_FALSE(given.to_prepare);

  // A relative folder comes back absolute and normalised, so "." becomes the current folder's own
  // path, without a trailing dot.
  const DrawingsFolder current = choose_drawings_folder(fs::path("."), nullptr);
  EXPECT_EQ(current.path, fs::current_path().lexically_normal());
  EXPECT_FALSE(current.to_prepare);

  const DrawingsFolder fallback = choose_drawings_folder(std::nullopt, home.path().c_str());
  EXPECT_EQ(fallback.path, home.path() / "Doodlux");
  EXPECT_TRUE(fallback.to_prepare);
  EXPECT_FALSE(fs::exists(fallback.path)) << "choosing makes nothing";

  const DrawingsFolder missing = choose_drawings_folder(home.path() / "new" / "drawings", nullptr);
  EXPECT_EQ(missing.path, home.path() / "new" / "drawings");
  EXPECT_TRUE(missing.to_prepare);
  EXPECT_FALSE(fs::exists(home.path() / "new")) << "choosing makes nothing";
}

// A usable home goes with the plain file, so the throw also shows that a bad given folder does not
// fall back to Doodlux in the home.
TEST(ChooseDrawingsFolder, RefusesWhatCannotServe) {
  const test_support::TempFolder home;
  write(home.path() / "plain", "x");
  EXPECT_THROW(choose_drawings_folder(home.path() / "plain", home.path().c_str()), FolderError);
  // The cast gives the list's elements one type; a bare nullptr beside string literals would leave
  // the loop's list without a deducible type.
  for (const char* bad_home : {static_cast<const char*>(nullptr), "", "relative/home"}) {
    EXPECT_THROW(choose_drawings_folder(std::nullopt, bad_home), FolderError)
        << (bad_home == nullptr ? "(unset)" : bad_home);
  }
}

// A home folder and a title drawing to copy from, kept apart from it.
class PrepareDrawingsFolder : public testing::Test {
 protected:
  void SetUp() override { write(title_drawing_, "title"); }

  DrawingsFolder default_folder() const { return choose_drawings_folder(std::nullopt, home_.path().c_str()); }
  // Gives back what was written as warnings, so an empty string means a silent success. A
  // FolderError passes through to the caller.
  std::string prepare(const DrawingsFolder& folder, const fs::path& title) const {
    std::ostringstream warnings;
    prepare_drawings_folder(folder, title, warnings);
    return warnings.str();
  }

  test_support::TempFolder home_;
  test_support::TempFolder data_;
  // Built from data_, so it must stay declared after it: members are initialised in the order of
  // declaration.
  fs::path title_drawing_ = data_.path() / "DOODLUX.DAT";
};

TEST_F(PrepareDrawingsFolder, MakesTheDefaultOrAMissingGivenFolderWithTheTitleDrawing) {
  // The second folder lacks its parent "a" as well, so preparing has to make more than one level.
  for (const DrawingsFolder& folder :
       {default_folder(), choose_drawings_folder(home_.path() / "a" / "b", nullptr)}) {
    EXPECT_EQ(prepare(folder, title_drawing_), "");
    EXPECT_EQ(read(folder.path / "DOODLUX.DAT"), "title") << folder.path;
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path), fs::directory_iterator()), 1)
        << "nothing else";
  }
}

TEST_F(PrepareDrawingsFolder, KeepsWhatTheDefaultFolderHas) {
  // Chosen while the folder is still missing and made by hand afterwards, so preparing meets a
  // folder that is already there, with a drawing in it.
  const DrawingsFolder folder = default_folder();
  fs::create_directory(folder.path);
  write(folder.path / "DOODLUX3.DWG", "drawing");
  EXPECT_EQ(prepare(folder, title_drawing_), "");
  EXPECT_EQ(read(folder.path / "DOODLUX.DAT"), "title") << "a folder with none gets one";
  EXPECT_EQ(read(folder.path / "DOODLUX3.DWG"), "drawing");

  // A different text from the title drawing's "title", so that copying over it would show.
  write(folder.path / "DOODLUX.DAT", "own title");
  EXPECT_EQ(prepare(folder, title_drawing_), "");
  EXPECT_EQ(read(folder.path / "DOODLUX.DAT"), "own title") << "its own title drawing stays";
}

// The home folder serves here as a given folder that exists and is empty; still empty afterwards,
// it shows that no title drawing was put in.
TEST_F(PrepareDrawingsFolder, UsesAGivenFolderAsItIs) {
  const DrawingsFolder folder = choose_drawings_folder(home_.path(), nullptr);
  EXPECT_EQ(prepare(folder, title_drawing_), "");
  EXPECT_TRUE(fs::is_empty(home_.path()));
}

TEST_F(PrepareDrawingsFolder, StartsWithoutATitleDrawingThatCannotBeCopied) {
  const DrawingsFolder folder = default_folder();
  // The folder itself is still made when the copy fails; only a warning tells of the missing
  // source, and nothing is thrown.
  const std::string warnings = prepare(folder, data_.path() / "missing" / "DOODLUX.DAT");
  EXPECT_NE(warnings.find("cannot copy the title drawing"), std::string::npos) << warnings;
  EXPECT_TRUE(fs::is_empty(folder.path)) << "no title drawing, and no piece of one";
  // An empty title path counts as no title drawing at all, so it gives no warning, unlike a path
  // that leads nowhere.
  EXPECT_EQ(prepare(folder, {}), "") << "a program that does not know its own place starts without one";
}

TEST_F(PrepareDrawingsFolder, RefusesAHomeThatIsNoFolder) {
  const fs::path home = home_.path() / "home";
  write(home, "a file");
  // The home is an absolute path, but to a file, so no Doodlux folder can be made below it.
  // Choosing and preparing are both inside the expectation, so either may throw.
  EXPECT_THROW(prepare(choose_drawings_folder(std::nullopt, home.c_str()), title_drawing_), FolderError);
}

// The program itself, without a display: a folder that cannot serve is refused before any window.
struct RefusedFolder {
  const char* name;
  std::vector<std::string> arguments;
  std::map<std::string, std::string> settings;  // more environment; an empty value unsets
  // A piece of the message that must occur somewhere in the output.
  const char* says;
};

class RefusesAFolder : public testing::TestWithParam<RefusedFolder> {};

TEST_P(RefusesAFolder, WithStatus2BeforeAnyWindow) {
  const RefusedFolder& c = GetParam();
  std::vector<std::string> command{DOODLUX_BINARY_DIR "/app/doodlux"};
  command.insert(command.end(), c.arguments.begin(), c.arguments.end());
  std::map<std::string, std::string> settings = c.settings;
  // Without a display, a program that got as far as its window would fail there instead, with
  // another status and a message that names the window. That is why the word must be missing from
  // the output below.
  settings["DISPLAY"] = "";
  settings["WAYLAND_DISPLAY"] = "";
  const test_support::CommandResult run =
      test_support::run_command(command, 20, test_support::environment_with(settings));
  EXPECT_EQ(run.status, 2) << run.output;
  EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("window"), std::string::npos) << run.output;
}

// /dev/null exists but is no folder, and the second case ends the command line right after --dir.
// The last two give no --dir, so the home decides: once unset, once relative.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusesAFolder,
    testing::Values(RefusedFolder{"NoFolder", {"--dir", "/dev/null"}, {}, "not a folder"},
                    RefusedFolder{"NotNamed", {"--dir"}, {}, "needs a folder"},
                    RefusedFolder{"NoHome", {}, {{"HOME", ""}}, "no home folder"},
                    RefusedFolder{"RelativeHome", {}, {{"HOME", "home"}}, "no home folder"}),
    test_support::CaseName{});

// Three separate folders keep the checks apart: the script and the output go to work, so whatever
// turns up in home or current comes from the program.
TEST(HeadlessDrawingsFolder, IsTheCurrentFolderWhateverTheHome) {
  const test_support::TempFolder home;
  const test_support::TempFolder current;
  const test_support::TempFolder work;
  // Draws a short stroke, then saves it with S and 1, which should give DOODLUX1.DWG.
  write(work.path() / "save.script", "key Space\nkey Right 3\nkey S\nkey 1\n");
  // No --dir is passed, so the folder the process starts in is the only hint where to save.
  test_support::ChildProcess run(
      {DOODLUX_BINARY_DIR "/app/doodlux", "--headless", "--script", (work.path() / "save.script").string()},
      {.environment = test_support::environment_with({{"HOME", home.path().string()}}),
       .folder = current.path(),
       .output = work.path() / "output"});
  EXPECT_EQ(run.wait_for_exit(20), 0);
  EXPECT_TRUE(fs::exists(current.path() / "DOODLUX1.DWG"));
  EXPECT_TRUE(fs::is_empty(home.path())) << "no ~/Doodlux";
}

}  // namespace
}  // namespace platform::sdl
