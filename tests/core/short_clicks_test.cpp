// Clicks shorter than the main loop's blink, end to end: the program reads the buttons once a
// blink of its cursor, and a click that came and went in between still acts, once.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/program_state.h"
#include "run_checks.h"
#include "support/program_run.h"

namespace core {
namespace {

using test_support::ProgramRun;
using test_support::RunOptions;

std::string Click(const char* button, double seconds) {
  char text[96];
  std::snprintf(text, sizeof text, "button %s down\nwait %.3f\nbutton %s up\n", button, seconds, button);
  return text;
}

struct ClickCase {
  double hold_s;
  double phase_s;  // when in the blink (about 0.2 s) the click begins
};

class ShortClick : public ::testing::TestWithParam<ClickCase> {};

TEST_P(ShortClick, SwitchesTheLineExactlyOnce) {
  const ClickCase& c = GetParam();
  const std::string wait = "wait " + std::to_string(2 + c.phase_s) + "\n";
  ProgramRun run(wait + Click("left", c.hold_s) + "wait 0.6\n", RunOptions{.mouse = true});
  EXPECT_EQ(run.state().pen.lineState, 15);
  EXPECT_EQ(RecordedRows(run), (std::vector<StepRow>{{160, 70}, {0, 32}}));
}

std::vector<ClickCase> HoldsByPhases() {
  std::vector<ClickCase> cases;
  for (const double hold : {0.01, 0.03, 0.08, 0.15, 0.3}) {
    for (const double phase : {0.0, 0.04, 0.08, 0.12, 0.16}) cases.push_back({hold, phase});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(HoldsAndPhases, ShortClick, ::testing::ValuesIn(HoldsByPhases()),
                         [](const ::testing::TestParamInfo<ClickCase>& test) {
                           return "Held" + std::to_string(std::lround(test.param.hold_s * 1000)) + "msAt" +
                                  std::to_string(std::lround(test.param.phase_s * 1000)) + "ms";
                         });

// The big circle's buzz holds the loop up for about 2.7 s: clicks meanwhile wait for the next
// reading, as keys wait in the buffer.
TEST(ShortClicks, DuringASoundAreSeenAtTheNextReading) {
  ProgramRun one("wait 2\npress *\nwait 0.5\n" + Click("left", 0.03) + "wait 4\n", RunOptions{.mouse = true});
  EXPECT_EQ(RecordedRows(one).back(), (StepRow{0, 32}));
  EXPECT_EQ(one.state().pen.lineState, 15);

  // Both buttons in the one reading after it: ESC.
  ProgramRun both(
      "wait 2\npress *\nwait 0.5\n" + Click("left", 0.03) + "wait 0.1\n" + Click("right", 0.03) + "wait 4\n",
      RunOptions{.mouse = true});
  EXPECT_NE(both.text_row(25).find("Do you want to continue drawing"), std::string::npos)
      << both.text_row(25);
}

TEST(ShortClicks, InTwoPassesAreTwoSteps) {
  ProgramRun run("wait 2\n" + Click("left", 0.03) + "wait 0.5\n" + Click("right", 0.03) + "wait 0.5\n",
                 RunOptions{.mouse = true});
  EXPECT_EQ(RecordedRows(run), (std::vector<StepRow>{{160, 70}, {0, 32}, {0, 43}}));
}

// The last question before leaving takes a left click as Y (back to drawing) and both buttons,
// also one after the other within its chord wait of 0.25 s, as ESC (leave).
TEST(ShortClicks, AnswerPromptsAndMakeChordsWithinTheChordWait) {
  const std::string exit_question = "key Esc\nkey N\nwait 0.3\n";
  ProgramRun yes(exit_question + Click("left", 0.03) + "wait 0.5\n", RunOptions{.mouse = true});
  EXPECT_FALSE(yes.ended_by_itself());
  EXPECT_EQ(yes.text_row(25).find("Save DRAWING"), std::string::npos) << yes.text_row(25);

  ProgramRun chord(exit_question + Click("left", 0.03) + "wait 0.1\n" + Click("right", 0.03) + "wait 0.5\n",
                   RunOptions{.mouse = true});
  EXPECT_TRUE(chord.ended_by_itself());
}

// Forty dots, each with its beep: a replay that lasts long enough to click during it.
std::string ManyDots() {
  std::string file = " 80 , 2 , 20 , 100 , 15 , 0 \r\n";
  for (int i = 0; i < 40; ++i)
    file += std::to_string(20 + 15 * i) + ",100,0,13" + ((i + 1) % 5 == 0 ? "\r\n" : ",");
  return file + "0,0,<END>\r\n";
}

// As a key typed then is lost, a click during the title's replay does not answer the press-any-key
// line that follows it.
TEST(ShortClicks, DuringAReplayAreLost) {
  for (const std::string& input : {std::string("press a\n"), Click("left", 0.03)}) {
    ProgramRun run("wait 2\n" + input + "wait 0.5\n",
                   RunOptions{.mouse = true, .files = {{"DOODLUX.DAT", ManyDots()}}});
    EXPECT_NE(run.text_row(25).find("Press any <KEY> to continue"), std::string::npos)
        << input << run.text_row(25);
  }
}

}  // namespace
}  // namespace core
