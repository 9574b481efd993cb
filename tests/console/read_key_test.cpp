/*
 * Pins down what a single poll of keyboard and mouse leaves in the caller's four variables, and
 * how long it takes. A waiting key is returned at once; otherwise a fresh button press is turned
 * into key values, usually after a short window in which a second button can make it a chord. The
 * later tests call the poll repeatedly, because a press counts only if the reader's previous poll
 * saw no button down.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console_rig.h"
#include "support/case_name.h"

namespace console {
namespace {

const std::string kEsc(1, '\x1b');

// The outputs are listed as key, code, letter and digit. The values going in matter because some
// keys change only part of them.
struct PollCase {
  std::string name;
  std::string script;
  bool mouse;
  KeyOutputs before;  // the caller's variables going in
  KeyOutputs after;
  double end_s;  // virtual time when the poll returns
};

class ReadKeyTest : public ConsoleTest, public testing::WithParamInterface<PollCase> {};

// In the button cases left and right together mean Escape, whether they come at once or the second
// falls inside the window; only the exact pair skips the window. Middle with left is nothing by
// itself, but still waits, since a right press in time makes it Escape. The state at the end of
// the window is not enough to judge by: a left click released after 0.1 s still counts.
TEST_P(ReadKeyTest, OnePollSetsTheOutputsOfItsCase) {
  const PollCase& c = GetParam();
  Start(c.script, {.mouse = c.mouse});
  EXPECT_EQ(Poll(c.before), c.after);
  EXPECT_NEAR(now_s(), c.end_s, 1e-9);
}

// An empty poll resets code, letter and digit, but gives an underscore as the key with a mouse and
// an empty string without. Enter, Tab and the extended keys leave letter and digit as they were; a
// letter leaves only the digit. An extended key returns its second byte as the key and that byte
// plus 255 as the code: Up is H, 72 + 255 = 327.
INSTANTIATE_TEST_SUITE_P(
    Keys, ReadKeyTest,
    testing::Values(
        PollCase{"NothingWithoutMouse", "", false, {"z", 5, 7, 3}, {"", 0, 95, 0}, 0},
        PollCase{"NothingWithMouse", "", true, {"z", 5, 7, 3}, {"_", 0, 95, 0}, 0},
        PollCase{"LowerCaseLetter", "press a", false, {"", 0, 95, 4}, {"a", 97, 65, 4}, 0},
        PollCase{"UpperCaseLetter", "press Q", false, {"", 0, 95, 0}, {"Q", 81, 81, 0}, 0},
        PollCase{"Digit", "press 7", false, {"", 0, 95, 0}, {"7", 55, 55, 7}, 0},
        PollCase{"DigitZero", "press 0", false, {"", 0, 95, 5}, {"0", 48, 48, 0}, 0},
        PollCase{"PunctuationAboveLetters", "press {", false, {"", 0, 95, 0}, {"{", 123, 123, 0}, 0},
        PollCase{"EnterKeepsLetterAndDigit", "press Enter", false, {"", 0, 78, 6}, {"\r", 13, 78, 6}, 0},
        PollCase{"TabKeepsLetterAndDigit", "press Tab", false, {"", 0, 95, 0}, {"\t", 9, 95, 0}, 0},
        PollCase{"EscapeIsALetter", "press Esc", false, {"", 0, 95, 0}, {kEsc, 27, 27, 0}, 0},
        PollCase{"UpArrow", "press Up", false, {"", 0, 89, 2}, {"H", 327, 89, 2}, 0},
        PollCase{"Delete", "press Del", false, {"", 0, 95, 0}, {"S", 338, 95, 0}, 0},
        PollCase{"KeyWinsOverButton", "press a\nbutton left down", true, {}, {"a", 97, 65, 0}, 0}),
    test_support::CaseName{});

// The chord window lasts until the clock reads more than 0.25 s on: 0.26 s from a clock step.
INSTANTIATE_TEST_SUITE_P(
    Buttons, ReadKeyTest,
    testing::Values(
        PollCase{"Left", "button left down", true, {}, {"Y", 13, 89, 0}, 0.26},
        PollCase{"Right", "button right down", true, {}, {"N", 32, 78, 0}, 0.26},
        PollCase{"Middle", "button middle down", true, {}, {"X", 13, 88, 0}, 0.26},
        PollCase{"LeftClickShorterThanTheWindow",
                 "button left down\nwait 0.1\nbutton left up",
                 true,
                 {},
                 {"Y", 13, 89, 0},
                 0.26},
        PollCase{"LeftAndRightAtOnceSkipTheWindow",
                 "button left down\nbutton right down",
                 true,
                 {},
                 {kEsc, 27, 27, 0},
                 0},
        PollCase{"RightWithinTheWindow",
                 "button left down\nwait 0.2\nbutton right down",
                 true,
                 {},
                 {kEsc, 27, 27, 0},
                 0.26},
        PollCase{"RightAfterTheWindow",
                 "button left down\nwait 0.3\nbutton right down",
                 true,
                 {},
                 {"Y", 13, 89, 0},
                 0.26},
        PollCase{"MiddleAndLeft", "button middle down\nbutton left down", true, {}, {"_", 0, 95, 0}, 0.26},
        PollCase{"MiddleAndLeftThenRight",
                 "button middle down\nbutton left down\nwait 0.1\nbutton right down",
                 true,
                 {},
                 {kEsc, 27, 27, 0},
                 0.26},
        PollCase{"AllThree",
                 "button middle down\nbutton left down\nbutton right down",
                 true,
                 {},
                 {kEsc, 27, 27, 0},
                 0.26},
        PollCase{"ButtonsIgnoredWithoutMouse", "button left down", false, {"z", 1, 2, 3}, {"", 0, 95, 0}, 0}),
    test_support::CaseName{});

// The first poll ends at 0.26 s and the second finds the button still down, so it gives nothing.
// The poll at 1.5 s falls after the release and sees no button, which is what lets the press at 2
// s count at 2.5 s.
TEST_F(ConsoleTest, AHeldButtonAnswersOnceAndTheNextNeedsAReleasedPoll) {
  Start("button left down\nwait 1\nbutton left up\nwait 1\nbutton left down", {.mouse = true});
  EXPECT_EQ(Poll().code, 13);
  EXPECT_EQ(Poll(), (KeyOutputs{"_", 0, 95, 0}));
  machine->host.wait_until(1.5);
  EXPECT_EQ(Poll().code, 0);
  machine->host.wait_until(2.5);
  EXPECT_EQ(Poll().code, 13);
}

// By 1.5 s the left button has joined the right one, but the previous poll already saw a button
// down. Neither a left press nor the Escape chord is reported.
TEST_F(ConsoleTest, AButtonAddedToOneAlreadyDownIsNoEvent) {
  Start("button right down\nwait 1\nbutton left down", {.mouse = true});
  EXPECT_EQ(Poll().letter, 78);
  machine->host.wait_until(1.5);
  EXPECT_EQ(Poll(), (KeyOutputs{"_", 0, 95, 0}));
}

// A key hides the button only for that poll. The press is not used up and gives Y next time.
TEST_F(ConsoleTest, APressWaitingBehindAKeyComesAtTheNextPoll) {
  Start("press a\nbutton left down", {.mouse = true});
  EXPECT_EQ(Poll().key, "a");
  EXPECT_EQ(Poll().key, "Y");
}

TEST_F(ConsoleTest, PressesJudgedByTheReadersOwnMaskButRememberedForEveryReader) {
  Start("button left down", {.mouse = true});
  // The main loop saw the press first: the prompt still takes it, as no button was down at its
  // own previous poll...
  machine->host.poll();
  // The variables serve both direct reads: left must go from 1 back to 0 at the second, while mask
  // keeps reporting the button as down.
  std::int16_t left = 0, middle = 0, right = 0, mask = 0;
  mouse->ReadMouseButtons(left, middle, right, mask);
  EXPECT_EQ(left, 1);
  EXPECT_EQ(Poll().key, "Y");
  // ...and the press it has seen is not reported to the main loop again while the button is down.
  mouse->ReadMouseButtons(left, middle, right, mask);
  EXPECT_EQ(left, 0);
  EXPECT_EQ(mask, 1);
}

}  // namespace
}  // namespace console
