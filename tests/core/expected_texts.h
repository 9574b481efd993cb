#pragma once
// The texts the program shows, written out word for word and space for space as the user must see
// them, so that the tests never take an expected text from the program they test.
#include <array>
#include <string>

namespace core {

inline const std::string kStatusPrefix = "[ <M>ore keys: ";

// The status line's entries 0..20: help lines 0..6, the file prompt's frame 7, notices 10..15.
inline const std::array<std::string, 21> kExpectedMessageTable{
    "  <SPACE> turns line on/off    <ARROWS> draw line in direction  ]",
    "  <+> advance or <-> reverse color selection                    ]",
    "  <ENTER> draw dot  <.> draw little circle  <*> draw big circle ]",
    "  <0> to paint with current color     </> draw a square         ]",
    "  <ESC> will exit program or erase screen and start new drawing ]",
    "  <S>ave the drawing on disk    <L>oad and reprint a drawing    ]",
    "   Drawing sounds <O>ff,  <B>eeps only,  <F>ull sound           ]",
    "[                                                              <ESC> to quit   ]",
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

// Row 25 as it shows entry `index` of the status line.
inline std::string StatusRowShowing(int index) {
  return kStatusPrefix + kExpectedMessageTable.at(static_cast<std::size_t>(index));
}

}  // namespace core
