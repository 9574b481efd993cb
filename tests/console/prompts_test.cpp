/*
 * Checks the prompts that wait for an answer: yes or no, one key out of a set, and any key. Each
 * test places the cursor, runs a script of keys and mouse buttons, and compares the returned
 * values with what is left on the screen. The prompts hand their caller's variables to the polls,
 * so values going in can decide what comes out. Where a script runs dry during a wait, the host
 * throws, which lets a test look at a prompt still on the screen.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "console_rig.h"
#include "platform/errors.h"
#include "support/case_name.h"

namespace console {
namespace {

const std::string kEsc(1, '\x1b');
constexpr int kRow = 25;
constexpr int kQuestionEnd = 35;  // the question below fills columns 4 to 34
constexpr int kEchoColumn = 43;   // the middle of the prompt's three trailing blanks

class PromptTest : public ConsoleTest {
 protected:
  // AskYesNo adds its suffix where the cursor stands, so the question has to be printed first; the
  // column constants above hold only for this text and start column.
  void AskContinue(std::string& answer, std::int16_t& letter, std::int16_t& code) {
    screen().locate(kRow, 4);
    screen().print("Do you want to continue drawing");
    console->AskYesNo(answer, letter, code);
  }
  std::string RowText(int row = kRow) { return screen().text_row(row); }
};

// The answer going in selects the capital in the suffix. Only an exact upper-case N gives y/N; an
// empty string, Escape and a lower-case n all give Y/n.
TEST_F(PromptTest, TheSuffixShowsTheDefaultAndTheCursorWaitsOnTheEchoColumn) {
  for (const auto& [entry, suffix] : {std::pair{"N", " (y/N)?   "}, std::pair{"", " (Y/n)?   "},
                                      std::pair{"\x1b", " (Y/n)?   "}, std::pair{"n", " (Y/n)?   "}}) {
    Start("");  // no key ever comes: the host ends the wait, leaving the prompt on the screen
    std::string answer = entry;
    std::int16_t letter = 0, code = 0;
    EXPECT_THROW(AskContinue(answer, letter, code), platform::HostStop);
    EXPECT_EQ(RowText().substr(kQuestionEnd - 1, 10), suffix) << "entered with " << entry;
    EXPECT_EQ(screen().cursor_column(), kEchoColumn);
    EXPECT_TRUE(screen().cursor_visible());
  }
}

// The code keeps the case of the typed key while the answer is in upper case: y gives 121 with Y.
struct AnswerCase {
  std::string name;
  std::string script;
  std::string answer;
  std::int16_t code;
  char echo;  // what the echo column shows afterwards
};

class AskYesNoTest : public PromptTest, public testing::WithParamInterface<AnswerCase> {};

TEST_P(AskYesNoTest, EndsOnYesNoEnterOrEscape) {
  const AnswerCase& c = GetParam();
  Start(c.script, {.mouse = true});
  // Starts from a value that is neither Y nor N, so either of these afterwards must have come from
  // the script.
  std::string answer = kEsc;
  std::int16_t letter = 0, code = 0;
  AskContinue(answer, letter, code);
  EXPECT_EQ(answer, c.answer);
  EXPECT_EQ(code, c.code);
  EXPECT_EQ(letter, static_cast<unsigned char>(c.answer[0]));
  EXPECT_EQ(screen().char_at(kRow, kEchoColumn), c.echo);
}

// Enter leaves the letter alone, so after empty polls, which set it to 95, the answer is an
// underscore. The left and middle buttons carry Enter's code 13 and echo nothing, though their
// letters are Y and X. The right button carries code 32 with the letter N and is echoed; a typed
// space has the same code but letter 32, and is ignored.
INSTANTIATE_TEST_SUITE_P(
    Answers, AskYesNoTest,
    testing::Values(AnswerCase{"LowerY", "key y", "Y", 121, 'Y'}, AnswerCase{"UpperY", "key Y", "Y", 89, 'Y'},
                    AnswerCase{"LowerN", "key n", "N", 110, 'N'}, AnswerCase{"UpperN", "key N", "N", 78, 'N'},
                    AnswerCase{"EnterTakesTheLetterOfTheEmptyPolls", "key Enter", "_", 13, ' '},
                    AnswerCase{"Escape", "key Esc", kEsc, 27, ' '},
                    AnswerCase{"OtherKeysAreIgnored", "key x\nkey Up\nkey 5\nkey Space\nkey n", "N", 110,
                               'N'},
                    AnswerCase{"LeftButton", "button left click", "Y", 13, ' '},
                    AnswerCase{"RightButton", "button right click", "N", 32, 'N'},
                    AnswerCase{"MiddleButton", "button middle click", "X", 13, ' '},
                    AnswerCase{"BothButtons", "button left down\nbutton right down", kEsc, 27, ' '}),
    test_support::CaseName{});

// Enter is already waiting, so no empty poll comes first to reset the letter to 95. The N in
// letter therefore survives and becomes the answer, unlike the Enter case in the table above.
TEST_F(PromptTest, EnterTypedAheadAnswersWithTheLetterTheCallerHeld) {
  Start("press Enter");
  std::string answer = "N";
  std::int16_t letter = 'N', code = 0;
  AskContinue(answer, letter, code);
  EXPECT_EQ(answer, "N");
  EXPECT_EQ(code, 13);
}

TEST_F(PromptTest, AHeldButtonWaitsWithoutSpinningUntilItsRelease) {
  // Held from before the question: the first poll takes it as a new press.
  Start("button right down\nwait 5\nbutton right up\nwait 1\nbutton left down", {.mouse = true});
  std::string answer = "N";
  std::int16_t letter = 0, code = 0;
  AskContinue(answer, letter, code);
  EXPECT_EQ(answer, "N");
  // The second question sees right still down at its first poll: no event until a new press.
  screen().locate(kRow, 4);
  console->AskYesNo(answer, letter, code);
  EXPECT_EQ(answer, "Y");
  // The release at 5 s ends nothing. The left press at 6 s is the new one, and the 0.26 s chord
  // window follows it.
  EXPECT_NEAR(now_s(), 6.26, 1e-9);
}

// The allowed set goes in through the same variable that brings the chosen key out, so a caller
// has to fill it again before each call.
struct ChoiceCase {
  std::string name;
  std::string allowed;
  std::string script;
  KeyOutputs after;
  char echo;  // at the column where the cursor stood
};

class ChooseKeyTest : public PromptTest, public testing::WithParamInterface<ChoiceCase> {};

TEST_P(ChooseKeyTest, EndsOnAnAllowedKeyEnterOrEscape) {
  const ChoiceCase& c = GetParam();
  Start(c.script, {.mouse = true});
  screen().locate(kRow, 30);
  KeyOutputs outputs{c.allowed, 0, 0, 0};
  console->ChooseKey(outputs.key, outputs.code, outputs.letter, outputs.digit);
  EXPECT_EQ(outputs, c.after);
  EXPECT_EQ(screen().char_at(kRow, 30), c.echo);
  // An echoed key moves the cursor one column on; Enter, Escape and the buttons standing for them
  // leave it where it was.
  EXPECT_EQ(screen().cursor_column(), c.echo == ' ' ? 30 : 31);
}

// Letters are compared and returned in upper case, so b matches the set abc and comes back as B
// with code 98 and letter 66. The right button is no cancel here: its N is not among the digits
// and the wait goes on. Codes 13 and 27 end the wait whatever the set holds, and the key then
// tells which button or key it was.
INSTANTIATE_TEST_SUITE_P(
    Choices, ChooseKeyTest,
    testing::Values(
        ChoiceCase{"Digit", "0123456789", "key 5", {"5", 53, 53, 5}, '5'},
        ChoiceCase{"LettersAndArrowsIgnored", "0123456789", "key a\nkey Up\nkey 3", {"3", 51, 51, 3}, '3'},
        ChoiceCase{"Zero", "0123456789", "key 0", {"0", 48, 48, 0}, '0'},
        ChoiceCase{"EnterCancels", "0123456789", "key Enter", {"_", 13, 95, 0}, ' '},
        ChoiceCase{"EscapeCancels", "0123456789", "key Esc", {kEsc, 27, 27, 0}, ' '},
        ChoiceCase{"LeftButtonIsEnter", "0123456789", "button left click", {"Y", 13, 89, 0}, ' '},
        ChoiceCase{"MiddleButtonIsEnter", "0123456789", "button middle click", {"X", 13, 88, 0}, ' '},
        ChoiceCase{
            "RightButtonIgnored", "0123456789", "button right click\nwait 1\nkey 2", {"2", 50, 50, 2}, '2'},
        ChoiceCase{"BothButtonsAreEscape",
                   "0123456789",
                   "button left down\nbutton right down",
                   {kEsc, 27, 27, 0},
                   ' '},
        ChoiceCase{"SetComparedInUpperCase", "abc", "key d\nkey b", {"B", 98, 66, 0}, 'B'},
        ChoiceCase{"NoSetTakesTheFirstKey", "", "key q", {"Q", 113, 81, 0}, 'Q'}),
    test_support::CaseName{});

// The prompt with its outer blanks is 33 characters long: (80 - 33) / 2 = 23.5 puts it at column
// 24, and 3.5 at column 4 on a 40-column line. The # marks show that the row is cleared up to the
// given width and no further.
TEST_F(PromptTest, PressAnyKeyShowsItsLineAndLeavesTheRowBlank) {
  struct WidthCase {
    std::int16_t width;
    int promptColumn;
  };
  for (const WidthCase c : {WidthCase{80, 24}, WidthCase{40, 4}}) {
    Start("");
    screen().locate(24, 1);
    screen().print(std::string(80, '#'));
    screen().locate(3, 7);
    std::string key;
    EXPECT_THROW(console->WaitForKey(key, 24, c.width), platform::HostStop);
    const std::string shown = RowText(24);
    EXPECT_EQ(shown.substr(0, c.promptColumn - 1), std::string(c.promptColumn - 1, ' '));
    EXPECT_EQ(shown.substr(c.promptColumn - 1, 33), " < Press any <KEY> to continue > ");
    EXPECT_EQ(shown.substr(c.promptColumn + 32),
              std::string(c.width - c.promptColumn - 32, ' ') + std::string(80 - c.width, '#'));
    EXPECT_FALSE(screen().cursor_visible());
  }
}

// The key comes back as it was read, without the upper-case or Enter handling of the other
// prompts. Text colours 14 on 4 are set beforehand to show that the cleared row is black all the
// same and that the foreground is restored. The cursor gets its place back but stays hidden.
TEST_F(PromptTest, PressAnyKeyEndsOnAnyKeyAndPutsTheCursorBack) {
  for (const auto& [script, expected] :
       {std::pair{"key Up", "H"}, std::pair{"key Enter", "\r"}, std::pair{"button middle click", "X"}}) {
    Start(script, {.mouse = true});
    screen().set_text_colours(14, 4);
    screen().locate(24, 1);
    screen().print(std::string(80, '#'));
    screen().locate(3, 7, true);
    std::string key;
    console->WaitForKey(key, 24, 40);
    EXPECT_EQ(key, expected);
    EXPECT_EQ(RowText(24), std::string(40, ' ') + std::string(40, '#'));
    EXPECT_EQ(Background(24, 1), 0);
    EXPECT_EQ(screen().text_foreground(), 14);
    EXPECT_EQ(screen().cursor_row(), 3);
    EXPECT_EQ(screen().cursor_column(), 7);
    EXPECT_FALSE(screen().cursor_visible());
  }
}

TEST_F(PromptTest, PressAnyKeyReturnsAtOnceForAWaitingKey) {
  Start("press Space");
  std::string key;
  console->WaitForKey(key, 24, 80);
  EXPECT_EQ(key, " ");
  // The clock must not have moved at all: a waiting key is taken before any wait begins.
  EXPECT_EQ(now_s(), 0);
}

}  // namespace
}  // namespace console
