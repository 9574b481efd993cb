// The yes/no questions of ESC, of leaving and of replacing a file, each with every kind of answer:
// only the letter that is not the question's default changes anything.
#include <gtest/gtest.h>

#include <string>

#include "support/case_name.h"
#include "support/program_run.h"

namespace {

using test_support::ProgramRun;
using test_support::RunOptions;

// An answer as a person gives it, and the letter it gives the question (Enter, ESC and the middle
// button give no Y or N).
struct Answer {
  const char* name;
  const char* script;
  char letter;
};

// A button is held until the prompt's next poll has seen it.
const Answer kAnswers[] = {
    {"KeyY", "key Y\n", 'Y'},
    {"KeyLowerY", "key y\n", 'Y'},
    {"KeyN", "key N\n", 'N'},
    {"KeyLowerN", "key n\n", 'N'},
    {"Enter", "key Enter\n", '-'},
    {"Esc", "key Esc\n", '-'},
    {"IgnoredKeyThenY", "key x\nkey Y\n", 'Y'},
    {"LeftButton", "button left down\nwait 0.3\nbutton left up\nwait 0.3\n", 'Y'},
    {"RightButton", "button right down\nwait 0.3\nbutton right up\nwait 0.3\n", 'N'},
    {"MiddleButton", "button middle down\nwait 0.3\nbutton middle up\nwait 0.3\n", '-'},
    {"BothButtons",
     "button left down\nbutton right down\nwait 0.3\nbutton left up\nbutton right up\nwait 0.3\n", '-'},
};

RunOptions WithMouse(test_support::Files files = {}) {
  RunOptions options;
  options.mouse = true;
  options.files = std::move(files);
  return options;
}

// A short stroke, so that there is a drawing to keep or to lose.
constexpr const char* kStroke = "key Space\nkey Right 10\nkey Space\n";

class ContinueQuestion : public testing::TestWithParam<Answer> {};

TEST_P(ContinueQuestion, OnlyNGoesOnToTheExitQuestionAndRecordsTheEsc) {
  ProgramRun run(std::string(kStroke) + "key Esc\n" + GetParam().script, WithMouse());
  const bool leaving = GetParam().letter == 'N';
  EXPECT_EQ(run.text_row(25).find("<    Save DRAWING before exit (y/N)?   >") != std::string::npos, leaving)
      << run.text_row(25);
  EXPECT_EQ(
      run.text_row(25).find("Do you want to erase the drawing and start again (y/N)?") != std::string::npos,
      !leaving)
      << run.text_row(25);
  const core::ProgramState& s = run.state();
  EXPECT_EQ(s.store[s.rowCount] == (core::StepRow{0, 27}), leaving);
}

INSTANTIATE_TEST_SUITE_P(Answers, ContinueQuestion, testing::ValuesIn(kAnswers), test_support::CaseName{});

TEST(ContinueQuestion, IsWrittenOverTheStatusLineWithYesAsTheDefault) {
  ProgramRun run("key Esc\n");
  EXPECT_EQ(run.text_row(25), "[  Do you want to continue drawing (Y/n)?   " + std::string(35, ' ') + "]");
}

class EraseQuestion : public testing::TestWithParam<Answer> {};

TEST_P(EraseQuestion, OnlyYErasesAndTheNewDrawingStartsAt300By100WithTheLineOff) {
  ProgramRun run(std::string(kStroke) + "key Esc\nkey Y\n" + GetParam().script, WithMouse());
  const core::ProgramState& s = run.state();
  if (GetParam().letter == 'Y') {
    EXPECT_EQ(s.rowCount, 0);
    EXPECT_EQ(s.store[1], core::StepRow{});
    EXPECT_EQ(s.startX, 300);
    EXPECT_EQ(s.startY, 100);
    EXPECT_EQ(s.pen.lineState, 0);
    EXPECT_EQ(run.screen().pixel(170, 70), 0) << "the old stroke is cleared";
  } else {
    EXPECT_EQ(s.rowCount, 5) << "nothing of the question is recorded";
    EXPECT_EQ(s.pen.x, 170);
    EXPECT_EQ(run.screen().pixel(165, 70), 15);
  }
  EXPECT_EQ(run.text_row(25).substr(0, 15), "[ <M>ore keys: ")
      << "the status line is written over the question";
}

INSTANTIATE_TEST_SUITE_P(Answers, EraseQuestion, testing::ValuesIn(kAnswers), test_support::CaseName{});

// The old drawing left the mouse pointer where its pen was; the new drawing must not jump there.
TEST(EraseQuestion, TheNewDrawingStartsAt300By100AlsoWithAMouse) {
  for (const bool mouse : {false, true}) {
    RunOptions options;
    options.mouse = mouse;
    ProgramRun run(std::string(kStroke) + "key Esc\nkey Y\nkey Y\nwait 1\n", options);
    EXPECT_EQ(run.state().pen.x, 300) << "mouse " << mouse;
    EXPECT_EQ(run.state().pen.y, 100) << "mouse " << mouse;
  }
}

class ExitQuestion : public testing::TestWithParam<Answer> {};

TEST_P(ExitQuestion, OnlyYGoesBackToDrawingAnythingElseEndsWithoutSaving) {
  ProgramRun run(std::string(kStroke) + "key Esc\nkey N\n" + GetParam().script, WithMouse());
  if (GetParam().letter == 'Y') {
    EXPECT_FALSE(run.ended_by_itself());
    EXPECT_EQ(run.state().store[run.state().rowCount], (core::StepRow{0, 27}));
    EXPECT_EQ(run.text_row(25).substr(0, 15), "[ <M>ore keys: ");
  } else {
    EXPECT_TRUE(run.ended_by_itself());
    EXPECT_EQ(run.exit_status(), 0);
  }
  EXPECT_TRUE(run.files().empty());
}

INSTANTIATE_TEST_SUITE_P(Answers, ExitQuestion, testing::ValuesIn(kAnswers), test_support::CaseName{});

TEST(ExitQuestion, SitsInsideItsAngleBrackets) {
  ProgramRun run("key Esc\nkey N\n");
  EXPECT_EQ(run.text_row(25),
            std::string(19, ' ') + "<    Save DRAWING before exit (y/N)?   >" + std::string(21, ' '));
}

class ReplaceQuestion : public testing::TestWithParam<Answer> {};

TEST_P(ReplaceQuestion, OnlyYReplacesTheOldFile) {
  ProgramRun run(std::string(kStroke) + "key S\nkey 3\n" + GetParam().script,
                 WithMouse({{"DOODLUX3.DWG", "old"}}));
  const std::string saved = run.file("DOODLUX3.DWG");
  if (GetParam().letter == 'Y') {
    EXPECT_TRUE(saved.starts_with(" 5 , 2 , 160 , 70 , 15 , 0 \r\n")) << saved;
  } else {
    EXPECT_EQ(saved, "old");
  }
  EXPECT_EQ(run.files().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Answers, ReplaceQuestion, testing::ValuesIn(kAnswers), test_support::CaseName{});

TEST(ReplaceQuestion, IsAskedAtColumn15) {
  ProgramRun run("key S\nkey 3\n", WithMouse({{"DOODLUX3.DWG", "old"}}));
  EXPECT_EQ(run.text_row(25).substr(14, 45), "Do you want to replace the old file (y/N)?   ");
}

// Keys typed quickly, the second waiting before its question has polled once: each question starts
// from no letter, so an ENTER typed ahead takes the default and never the previous question's Y.
TEST(Questions, AnEnterTypedAheadTakesTheDefaultNotThePreviousAnswer) {
  ProgramRun erase(std::string(kStroke) + "key Esc\nwait 0.1\npress Y\npress Enter\n");
  EXPECT_EQ(erase.state().rowCount, 5) << "the drawing is kept";

  ProgramRun replace(std::string(kStroke) + "key S\nwait 0.1\npress 3\npress Enter\n",
                     {.files = {{"DOODLUX3.DWG", "old"}}});
  EXPECT_EQ(replace.file("DOODLUX3.DWG"), "old");
}

}  // namespace
