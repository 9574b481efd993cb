/*
 * Supplies the status line's texts as one array in which position carries the meaning: an entry is
 * picked by its index, through constants such as kNoPaintBorder.
 */
#include "core/message_table.h"

namespace core {

// Inserting or removing an entry shifts the later ones away from their constants, so the blank
// entries hold places: kPaintLineOn = 10 finds its text only with two of them after row 7. That
// row comes to 1 + 62 + 17 = 80 columns.
std::array<std::string, kMessageCount> StartupMessageTable() {
  // Each line fills the 65 columns after the status line's prefix; 7 is a full row of its own.
  return {
      "  <SPACE> turns line on/off    <ARROWS> draw line in direction  ]",
      "  <+> advance or <-> reverse color selection                    ]",
      "  <ENTER> draw dot  <.> draw little circle  <*> draw big circle ]",
      "  <0> to paint with current color     </> draw a square         ]",
      "  <ESC> will exit program or erase screen and start new drawing ]",
      "  <S>ave the drawing on disk    <L>oad and reprint a drawing    ]",
      "   Drawing sounds <O>ff,  <B>eeps only,  <F>ull sound           ]",
      "[" + std::string(62, ' ') + "<ESC> to quit   ]",
      "",
      "",
      "     Press <SPACE> to turn off line before painting with <0>    ]",
      "       Could not find border to PAINT inside!                   ]",
      "       Disk file requested was not found!                       ]",
      "       Out of storage space for bigger drawing!                 ]",
      "       Loading and reprinting picture!       <ESC> to quit      ]",
      "       Drawing saved to disk!                                   ]",
      "",
      "",
      "",
      "",
      "",
  };
}

}  // namespace core
