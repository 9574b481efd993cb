/*
 * Checks how text reaches the screen: print draws glyphs at the cursor and records the characters
 * in a grid of 25 rows and 80 columns, which text_row and char_at read back. Rows and columns
 * count from 1 while pixels count from 0, so the cell at row 2, column 2 starts at pixel (8, 14).
 * The background colour takes a different path in the two modes: in graphics mode it changes
 * palette entry 0, in text mode it is painted into the cell.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/raster_picture.h"
#include "platform/screen/screen.h"

namespace {

using platform::Screen;
using raster_test::Picture;

class TextGrid : public testing::Test {
 protected:
  void SetUp() override { screen.set_graphics_mode(); }
  Screen screen;
};

TEST_F(TextGrid, PaintsTheGlyphInTheForegroundAndTheRestOfTheCellInAttributeZero) {
  screen.set_pixel(8, 14, 5);  // under the cell: overwritten by the cell's own background
  screen.locate(2, 2);
  screen.set_text_colours(12, 3);
  screen.print("A");
  // Picture writes attribute 0 as a dot and the others here as hex digits, so C is foreground 12.
  EXPECT_EQ(Picture(screen, 8, 14, 8, 14),
            "........\n"
            "........\n"
            "..CCCC..\n"
            ".C....C.\n"
            ".C....C.\n"
            ".C....C.\n"
            ".C....C.\n"
            ".CCCCCC.\n"
            ".C....C.\n"
            ".C....C.\n"
            ".C....C.\n"
            ".C....C.\n"
            "........\n"
            "........\n");
  EXPECT_EQ(screen.palette_entry(0), 3);  // the background colour went into palette entry 0
}

TEST_F(TextGrid, TextModeCellsTakeTheBackgroundAttribute) {
  screen.set_text_mode();
  screen.set_text_colours(1, 0x14);  // low four bits: attribute 4
  screen.print("_");
  // The three pixel rows from y = 11 cut out the bottom of the cell, where the underscore lies on
  // y = 12.
  EXPECT_EQ(Picture(screen, 0, 11, 8, 3),
            "44444444\n"
            "41111114\n"
            "44444444\n");
  EXPECT_EQ(screen.pixel(0, 0), 4);
  EXPECT_EQ(screen.palette_entry(0), 0);
}

TEST_F(TextGrid, TheCursorAdvancesWithoutWrappingOrScrolling) {
  struct Case {
    int row, column;
    std::string text;
    int end_row, end_column;
    std::string row_text;  // the text row the case starts on, trailing blanks left off
  };
  // Past column 80 the cursor stays put, so Z overwrites Y. A line feed also returns to column 1,
  // and after "\r\n" the cursor is one row down, not two. On row 25 a line feed keeps the row, so
  // y lands in front of the x already there.
  for (const Case& c : {
           Case{1, 1, "AB", 1, 3, "AB"},
           Case{5, 79, "XYZ", 5, 80, std::string(78, ' ') + "XZ"},
           Case{7, 3, "ab\r\ncd", 8, 3, "  ab"},
           Case{25, 10, "x\ny", 25, 2, "y        x"},
       }) {
    // A fresh Screen keeps one case's text out of the next one's row.
    Screen s;
    s.locate(c.row, c.column);
    s.print(c.text);
    EXPECT_EQ(s.cursor_row(), c.end_row) << c.text;
    EXPECT_EQ(s.cursor_column(), c.end_column) << c.text;
    EXPECT_EQ(s.text_row(c.row), c.row_text + std::string(80 - c.row_text.size(), ' ')) << c.text;
  }
}

TEST_F(TextGrid, LocateClampsAndKeepsVisibilityUnlessTold) {
  screen.locate(0, -7, false);
  EXPECT_EQ(screen.cursor_row(), 1);
  EXPECT_EQ(screen.cursor_column(), 1);
  EXPECT_FALSE(screen.cursor_visible());
  // Without the third argument the cursor stays hidden, as the call before left it.
  screen.locate(99, 1000);
  EXPECT_EQ(screen.cursor_row(), 25);
  EXPECT_EQ(screen.cursor_column(), 80);
  EXPECT_FALSE(screen.cursor_visible());
}

TEST_F(TextGrid, ABackgroundOutsideTheColourNumbersIsRefusedWhole) {
  // -1 and 64 lie just outside 0 to 63. The foreground 2 given with them must not be taken either,
  // so it stays at the 15 of graphics mode.
  for (const int background : {-1, 64}) {
    EXPECT_FALSE(screen.set_text_colours(2, background));
    EXPECT_EQ(screen.text_foreground(), 15);
    EXPECT_EQ(screen.palette_entry(0), 0);
  }
  // The foreground keeps its low four bits, 0x1B giving 11, and no background leaves entry 0
  // alone.
  EXPECT_TRUE(screen.set_text_colours(0x1B, std::nullopt));
  EXPECT_EQ(screen.text_foreground(), 11);
  EXPECT_EQ(screen.palette_entry(0), 0);
}

TEST_F(TextGrid, TheCharacterMapIsBlankedWhereTheViewportIsCleared) {
  for (int row = 23; row <= 25; ++row) {
    screen.locate(row, 1);
    screen.print("row");
  }
  EXPECT_EQ(screen.char_at(25, 2), 'o');
  // Positions outside the grid read as blanks.
  EXPECT_EQ(screen.char_at(26, 1), ' ');
  EXPECT_EQ(screen.char_at(1, 81), ' ');
  // Row 24 covers y 322 to 335, so the clear reaches just part of it, yet its characters are
  // blanked as a whole.
  screen.set_viewport(0, 0, 639, 330);  // ends inside row 24, above the status row 25
  screen.clear();
  EXPECT_EQ(screen.text_row(23), std::string(80, ' '));
  EXPECT_EQ(screen.text_row(24), std::string(80, ' '));
  EXPECT_EQ(screen.text_row(25).substr(0, 4), "row ");
  EXPECT_EQ(screen.pixel(8, 24 * 14), -1);  // outside the viewport now
  EXPECT_NE(Picture(screen, 0, 24 * 14, 24, 14), Picture(Screen{}, 0, 24 * 14, 24, 14));
}

TEST_F(TextGrid, AModeSetClearsTheGridAndSetsItsColours) {
  // Moves and hides the cursor, so that the mode set has both to undo.
  screen.locate(4, 4, false);
  screen.print("hello");
  screen.set_text_mode();
  EXPECT_EQ(screen.text_row(4), std::string(80, ' '));
  EXPECT_EQ(screen.text_foreground(), 7);
  EXPECT_EQ(screen.cursor_row(), 1);
  EXPECT_EQ(screen.cursor_column(), 1);
  EXPECT_TRUE(screen.cursor_visible());
  screen.set_graphics_mode();
  EXPECT_EQ(screen.text_foreground(), 15);
}

}  // namespace
