/*
 * Drives the one-line message display and the partial row clear against a scripted machine with a
 * virtual clock. A test starts a script, calls the console, then reads the screen, the clock and
 * the recorded tones. The message is centred, shown after an optional alarm and polled for a key
 * or button at each showing, so the end time tells which poll ended it. Scripts that only check
 * layout queue Enter beforehand, so the call returns at its first poll.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "console_rig.h"
#include "support/case_name.h"

namespace console {
namespace {

constexpr int kRow = 24;
constexpr int kAlarmTones = 10;
constexpr int kMessageBackground = 4;  // style 5 is 14 on 4
// AlarmTune returns when its last silence starts, 7.3 ticks after its first tone.
constexpr double kAlarmReturnS = 7.3 / 18.2;

class MessageLineTest : public ConsoleTest {
 protected:
  // The width is a copy here, so a width written back by ShowMessage is lost; text and the
  // fixture's letter do receive what the call leaves in them. Style 5 is fixed because the
  // background checks count on it.
  void Show(std::string& text, std::int16_t width = 80, float alarm = 2) {
    console->ShowMessage(width, text, kRow, letter, alarm, 5);
  }
  std::int16_t letter = 0;
};

// The first column is (width - shown length) / 2 with halves going to the even number: 77
// characters in 80 give 1.5 and so 2, 75 give 2.5 and also 2. The text is cut to width - 2 to
// leave room for a blank on each side, so 79 becomes 78 and starts at column 1.
struct CentringCase {
  std::string name;
  std::int16_t width;
  std::size_t length;
  std::size_t shownLength;
  int firstColumn;  // of the blank before the text
};

class CentringTest : public MessageLineTest, public testing::WithParamInterface<CentringCase> {};

TEST_P(CentringTest, TheBlankTextBlankGroupIsCentredWithHalvesToEven) {
  const CentringCase& c = GetParam();
  Start("press Enter");  // ends the message after its first showing
  std::string text(c.length, 'm');
  Show(text, c.width);
  EXPECT_EQ(text, std::string(c.shownLength, 'm'));
  const int first = c.firstColumn;
  const int last = first + static_cast<int>(c.shownLength) + 1;
  // Columns count from 1 and substr from 0, so the blank's column number is also the offset of the
  // first text character.
  EXPECT_EQ(screen().text_row(kRow).substr(static_cast<std::size_t>(first), c.shownLength), text);
  EXPECT_EQ(Background(kRow, first), kMessageBackground);
  EXPECT_EQ(Background(kRow, last), kMessageBackground);
  // Outside the group the background must still be 0; at the screen edge there is no neighbour to
  // look at.
  if (first > 1) {
    EXPECT_EQ(Background(kRow, first - 1), 0);
  }
  if (last < 80) {
    EXPECT_EQ(Background(kRow, last + 1), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, CentringTest,
    testing::Values(CentringCase{"Empty", 80, 0, 0, 40}, CentringCase{"KeyboardMessage", 80, 48, 48, 16},
                    CentringCase{"HalfRoundsUpToEven", 80, 77, 77, 2},
                    CentringCase{"HalfRoundsDownToEven", 80, 75, 75, 2}, CentringCase{"Whole", 80, 76, 76, 2},
                    CentringCase{"CutToFit", 80, 79, 78, 1}, CentringCase{"NarrowLine", 40, 10, 10, 15},
                    CentringCase{"NarrowLineCut", 40, 60, 38, 1}),
    test_support::CaseName{});

// Needs its own call because Show would hide the written-back width. The 90 characters are cut to
// 80 - 2 = 78, which shows that the replaced width is the one used for cutting.
TEST_F(MessageLineTest, WidthZeroMeansEightyAndIsWrittenBack) {
  Start("press Enter");
  std::int16_t width = 0;
  std::string text(90, 'm');
  console->ShowMessage(width, text, kRow, letter, 2, 5);
  EXPECT_EQ(width, 80);
  EXPECT_EQ(text.size(), 78u);
}

TEST_F(MessageLineTest, BlanksTheRowUpToTheLastColumnAndPutsTheCursorBack) {
  Start("press Enter");
  screen().locate(kRow, 1);
  screen().print(std::string(80, '#'));
  screen().locate(5, 9, true);
  std::string text = "short";
  Show(text);
  // (80 - 5) / 2 = 37.5 goes to 38, so 37 cleared columns come before the group in columns 38 to
  // 44. Clearing stops at column 79, which leaves the last # standing.
  EXPECT_EQ(screen().text_row(kRow), std::string(37, ' ') + " short " + std::string(35, ' ') + "#");
  EXPECT_EQ(screen().cursor_row(), 5);
  EXPECT_EQ(screen().cursor_column(), 9);
  // The position comes back but the visibility does not: the cursor was switched on before the
  // call. The text colour also stays that of style 5.
  EXPECT_FALSE(screen().cursor_visible());
  EXPECT_EQ(screen().text_foreground(), 14);
}

struct TimingCase {
  std::string name;
  std::string script;
  bool mouse;
  float alarm;
  double end_s;
  std::int16_t letter;
  bool keyLeft;  // the key is still waiting afterwards
};

class ShowingsTest : public MessageLineTest, public testing::WithParamInterface<TimingCase> {};

// After the alarm the text is polled at each showing: at 0.40 s, 1.27 s, 2.14 s and 3.01 s (each
// time 0.76 s shown and 0.11 s blank on the hundredths clock). The fourth showing stays on.
TEST_P(ShowingsTest, EndsAtTheShowingThatFindsAKeyOrAfterTheFourth) {
  const TimingCase& c = GetParam();
  Start(c.script, {.mouse = c.mouse});
  std::string text = "< Palette not supported! >";
  Show(text, 80, c.alarm);
  EXPECT_NEAR(now_s(), c.end_s, 1e-9);
  EXPECT_EQ(letter, c.letter);
  EXPECT_EQ(machine->keyboard.has_key(), c.keyLeft);
  EXPECT_EQ(host->tones().size(), c.alarm > 0 ? static_cast<std::size_t>(kAlarmTones) : 0u);
  EXPECT_EQ(screen().text_row(kRow).substr(27, 26), text);
}

// Without the alarm the schedule moves 0.40 s earlier, so the end is at 2.61 s. A key never cuts
// the alarm or a showing short; it waits for the next poll. A button adds the 0.26 s chord window
// to its poll: 1.27 + 0.26 = 1.53. The letter is the upper-case code, 89 (Y) for the left button
// and 95 (_) when nothing came.
INSTANTIATE_TEST_SUITE_P(
    Polls, ShowingsTest,
    testing::Values(TimingCase{"NoKey", "", false, 2, 3.01, 95, false},
                    TimingCase{"NoAlarm", "", false, 0, 2.61, 95, false},
                    TimingCase{"KeyWaitingAtTheStart", "press q", false, 2, kAlarmReturnS, 81, false},
                    TimingCase{"KeyWhileShown", "wait 0.5\npress q", false, 2, 1.27, 81, false},
                    TimingCase{"KeyWhileBlank", "wait 1.2\npress q", false, 2, 1.27, 81, false},
                    TimingCase{"TwoKeysLeaveOne", "wait 2\npress a\npress b", false, 2, 2.14, 65, true},
                    TimingCase{"ButtonDownAtAPoll", "wait 1\nbutton left down", true, 2, 1.53, 89, false},
                    TimingCase{"ClickBetweenPolls", "wait 0.5\nbutton left click", true, 2, 1.53, 89, false}),
    test_support::CaseName{});

TEST_F(MessageLineTest, ClearToColumnBlanksFromTheCursorInTheStylesColours) {
  Start("");
  screen().locate(5, 1);
  screen().print(std::string(30, '#'));
  screen().locate(5, 10, false);
  // The end column is exclusive: from 10 up to 20 blanks the ten columns 10 to 19, and the cursor
  // returns to 10.
  console->ClearToColumn(20, 5);
  EXPECT_EQ(screen().text_row(5).substr(0, 30),
            std::string(9, '#') + std::string(10, ' ') + std::string(11, '#'));
  EXPECT_EQ(Background(5, 10), kMessageBackground);
  EXPECT_EQ(Background(5, 19), kMessageBackground);
  EXPECT_EQ(screen().cursor_row(), 5);
  EXPECT_EQ(screen().cursor_column(), 10);
  EXPECT_FALSE(screen().cursor_visible());
  // Up to a column not beyond the cursor: nothing, not even the colours change.
  console->ClearToColumn(10, 10);
  // Style 10 was asked for, yet the 14 left by style 5 remains, so the early return comes before
  // any colour change.
  EXPECT_EQ(screen().text_foreground(), 14);
  EXPECT_EQ(screen().char_at(5, 20), '#');
}

}  // namespace
}  // namespace console
