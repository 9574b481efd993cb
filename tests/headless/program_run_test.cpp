/*
 * Checks the harness that runs the program from a script: the given files lie in a folder that
 * lasts as long as the run object, and a run ends either at a wait after the script or with the
 * program itself. A faulty script throws out of the constructor, with the line in the message.
 */
#include "support/program_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>

namespace test_support {
namespace {

TEST(ProgramRun, PlacesTheFilesInAFolderOfItsOwnAndRemovesItAfterwards) {
  std::filesystem::path folder;
  {
    // The length of 5 keeps the zero character and what follows it; without it the string would
    // end after the line break.
    ProgramRun run("", {.files = {{"NOTE.TXT", std::string("a\r\n\0\x1a", 5)}}});
    folder = run.folder();
    EXPECT_TRUE(run.has_file("NOTE.TXT"));
    EXPECT_FALSE(run.has_file("DOODLUX0.DWG"));
    EXPECT_EQ(run.file("NOTE.TXT"), std::string("a\r\n\0\x1a", 5));
    EXPECT_EQ(run.files().count("NOTE.TXT"), 1u);
    EXPECT_THROW(run.file("DOODLUX0.DWG"), std::runtime_error);
    ProgramRun other("");
    EXPECT_NE(other.folder(), folder);
  }
  EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST(ProgramRun, EndsAtTheProgramsFirstWaitAfterTheScriptOrWhenTheProgramEnds) {
  const ProgramRun waiting("wait 1", {.mouse = true});
  EXPECT_FALSE(waiting.ended_by_itself());
  EXPECT_EQ(waiting.exit_status(), 0);
  EXPECT_GE(waiting.end_s(), 1);
  EXPECT_NE(waiting.state().MousePresent, 0);

  // Without the graphics mode the program cannot start and ends by itself.
  const ProgramRun refused("", {.graphics = false});
  EXPECT_TRUE(refused.ended_by_itself());
  EXPECT_NE(refused.exit_status(), 0);
  // A program that ends by itself leaves no stop reason, even when its exit status is not 0.
  EXPECT_EQ(refused.stop_reason(), "");
}

TEST(ProgramRun, NamesTheLineOfAScriptError) {
  try {
    ProgramRun run("key a\nkey Hyper\n");
    ADD_FAILURE() << "no error";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "script line 2: unknown key name 'Hyper'");
  }
}

}  // namespace
}  // namespace test_support
