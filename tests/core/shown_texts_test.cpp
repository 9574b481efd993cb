// Every text the user sees, word for word and at its place: the status line's entries, the title
// screen, the questions and prompts on the bottom row and the messages shown at the end.
#include <gtest/gtest.h>

#include <string>

#include "core/message_table.h"
#include "expected_texts.h"
#include "support/case_name.h"
#include "support/program_run.h"

namespace core {
namespace {

using test_support::ProgramRun;
using test_support::RunOptions;

// Compares the program's table with a separately kept copy, so a changed wording has to be changed
// in both places.
TEST(MessageTable, HoldsEveryHelpLineAndNoticeWordForWord) {
  const auto table = StartupMessageTable();
  // The index is printed on failure, to tell which entry differs.
  for (std::size_t i = 0; i < table.size(); ++i) EXPECT_EQ(table[i], kExpectedMessageTable[i]) << i;
}

// An empty drawing started at 300, 100: its replay ends at once and asks for a key.
const test_support::Files kStartupDrawing{
    {"DOODLUX.DAT", " 0 , 2 , 300 , 100 , 15 , 0 \r\n0,0,0,0,0,0,0,0,0,0,<END>\r\n"}};
// The same empty drawing under number 3. It only has to exist, so that saving to 3 finds an old
// file to ask about.
const test_support::Files kDrawingThree{
    {"DOODLUX3.DWG", " 0 , 2 , 300 , 100 , 15 , 0 \r\n0,0,0,0,0,0,0,0,0,0,<END>\r\n"}};

// Its date and time must have the form of a real recovery name, because the notice repeats the
// whole name.
const test_support::Files kRecoveredDrawing{
    {"DOODLUX-RECOVERED-20261223-120000.DWG",
     " 0 , 2 , 300 , 100 , 15 , 0 \r\n0,0,0,0,0,0,0,0,0,0,<END>\r\n"}};

// Spells out the padding by count where a row's text is checked to its full 80 columns, such as 23
// + 33 + 24 for the press-any-key line.
std::string Blanks(int count) { return std::string(static_cast<std::size_t>(count), ' '); }

// One text and the run that brings it up. Row and column count from 1, as on the text screen.
struct ShownText {
  const char* name;
  const char* script;
  // Devices and files the run starts with; left empty, the folder has no start-up drawing and
  // there is no mouse.
  RunOptions options;
  int row;
  int column;
  std::string text;  // as it stands from `column` on
};

class ShownTexts : public testing::TestWithParam<ShownText> {};

TEST_P(ShownTexts, StandWordForWordAtTheirPlace) {
  const ShownText& c = GetParam();
  const ProgramRun run(c.script, c.options);
  // Only as many characters as the expected text has are compared, so a case may check part of a
  // row. Blanks within the expected text count, which is how the padding is checked. The whole row
  // is printed on failure to show a text that has merely shifted.
  EXPECT_EQ(run.text_row(c.row).substr(static_cast<std::size_t>(c.column - 1), c.text.size()), c.text)
      << "row " << c.row << ": " << run.text_row(c.row);
}

// Six presses of M reach help line six and the seventh comes round to line zero. Saving to 3 asks
// about replacing only where kDrawingThree is in the folder; otherwise it saves at once. After
// Esc, Y leads to the erase question and N to the save question. An end message's column follows
// from its length: the display adapter text is 40 wide with its blanks, so (80 - 40) / 2 = 20
// columns stand before it and it starts at 21.
INSTANTIATE_TEST_SUITE_P(
    Texts, ShownTexts,
    testing::Values(
        ShownText{"TitleWelcome", "", {}, 2, 32, "   WELCOME     "},
        ShownText{"TitleTo", "", {}, 3, 32, "      to       "},
        ShownText{"TitleName", "", {}, 4, 32, "_D_O_O_D_L_U_X_"},
        ShownText{"TitleVersion", "", {}, 22, 3, "Version 3.8"},
        ShownText{"TitleCredit", "", {}, 23, 3, "Made by the DOODLUX developers"},
        ShownText{"TitleMouseReady", "", {.mouse = true}, 23, 50, "Mouse is ready to use!"},
        ShownText{"TitleNoMouse", "", {}, 23, 50, "Mouse is not available!"},
        ShownText{"NoStartupDrawing",
                  "",
                  {},
                  25,
                  1,
                  "[ <M>ore keys:        Disk file requested was not found!                       ]"},
        ShownText{"RecoveredDrawing",
                  "",
                  {.files = kRecoveredDrawing},
                  25,
                  1,
                  "[ <M>ore keys:   Recovered drawing: DOODLUX-RECOVERED-20261223-120000.DWG      ]"},
        ShownText{"HelpLineZero",
                  "key M 7\n",
                  {},
                  25,
                  1,
                  "[ <M>ore keys:   <SPACE> turns line on/off    <ARROWS> draw line in direction  ]"},
        ShownText{"HelpLineSix",
                  "key M 6\n",
                  {},
                  25,
                  1,
                  "[ <M>ore keys:    Drawing sounds <O>ff,  <B>eeps only,  <F>ull sound           ]"},
        ShownText{"PaintWithLineOn",
                  "key Space\nkey 0\n",
                  {},
                  25,
                  1,
                  "[ <M>ore keys:      Press <SPACE> to turn off line before painting with <0>    ]"},
        ShownText{"Saved",
                  "key S\nkey 3\n",
                  {},
                  25,
                  1,
                  "[ <M>ore keys:        Drawing saved to disk!                                   ]"},
        ShownText{"PressAnyKey",
                  "",
                  {.files = kStartupDrawing},
                  25,
                  1,
                  Blanks(23) + " < Press any <KEY> to continue > " + Blanks(24)},
        ShownText{"ContinueQuestion",
                  "key Esc\n",
                  {},
                  25,
                  1,
                  "[  Do you want to continue drawing (Y/n)?   " + Blanks(35) + "]"},
        ShownText{"EraseQuestion",
                  "key Esc\nkey Y\n",
                  {},
                  25,
                  1,
                  "[  Do you want to erase the drawing and start again (y/N)?   " + Blanks(18) + "]"},
        ShownText{"SaveBeforeExit",
                  "key Esc\nkey N\n",
                  {},
                  25,
                  1,
                  Blanks(19) + "<    Save DRAWING before exit (y/N)?   >" + Blanks(21)},
        ShownText{"SaveFileNumber",
                  "key S\n",
                  {},
                  25,
                  1,
                  "[" + Blanks(18) + "Press Number for File: " + Blanks(21) + "<ESC> to quit   ]"},
        ShownText{"LoadFileNumber",
                  "key L\n",
                  {},
                  25,
                  1,
                  "[" + Blanks(18) + "Press Number for File: " + Blanks(21) + "<ESC> to quit   ]"},
        ShownText{"ReplaceQuestion",
                  "key S\nkey 3\n",
                  {.files = kDrawingThree},
                  25,
                  1,
                  "[" + Blanks(13) + "Do you want to replace the old file (y/N)?       <ESC> to quit   ]"},
        // The end messages, centred on row 24 between two blanks.
        ShownText{
            "NoDisplayAdapter", "", {.graphics = false}, 24, 21, " < Doodlux can't use Display Adapter! > "},
        ShownText{"NoPalette", "", {.palette_control = false}, 24, 27, " < Palette not supported! > "},
        ShownText{"FixedKeyboard",
                  "",
                  {.keyboard_programmable = false},
                  24,
                  16,
                  " < Sorry!  Unable to use non-standard keyboard! > "}),
    test_support::CaseName{});

}  // namespace
}  // namespace core
