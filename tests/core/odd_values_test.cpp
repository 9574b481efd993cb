// Reals that come from drawing files can hold any value; every handler that uses them must still
// do something defined and stay inside the screen, the tables and the pen's range.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "core/colour.h"
#include "core/drawing_area.h"
#include "core/message_table.h"
#include "core/pen.h"
#include "core/program_parts.h"
#include "core/recorder.h"
#include "core/shapes.h"
#include "core/status_line.h"
#include "expected_texts.h"
#include "platform/headless/headless_host.h"
#include "platform/machine.h"
#include "support/temp_folder.h"

namespace core {
namespace {

// Ordered comparisons with NaN are false, so a limit written as a plain less-than or greater-than
// test would let it through.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The program's parts on a headless machine in graphics mode, for calling handlers directly.
class OddValues : public ::testing::Test {
 protected:
  OddValues() {
    host.configure(machine);
    machine.screen.set_graphics_mode();
    SetDrawingViewport(machine.screen);
    ClearDrawingArea(machine.screen);
    s.MessageTable = StartupMessageTable();
  }

  // Declaration order matters here: the machine is built from the host and the folder's path, the
  // parts from the machine, and s and c refer into the parts.
  test_support::TempFolder folder;
  platform::headless::HeadlessHost host{{}};
  platform::Machine machine{host, folder.path()};
  ProgramParts parts{machine};
  ProgramState& s = parts.state;
  Context& c = parts.context;
};

TEST_F(OddValues, StatusIndexAlwaysNamesAnEntryAndMoreHelpRecovers) {
  struct Case {
    float statusIndex;
    int shown;
    int afterMore;
  };
  // Halves go to the even neighbour, so 5.5 and 6.5 both show entry 6, while 20.6 is held at 20.
  // More help leads from entry 6 to 0, and from 0 or 20 to 1.
  for (const Case& odd : {Case{kNaN, 0, 1}, Case{-7, 0, 1}, Case{1e30F, 20, 1}, Case{20.6F, 20, 1},
                          Case{6.5F, 6, 0}, Case{5.5F, 6, 0}}) {
    s.statusIndex = odd.statusIndex;
    ShowStatusLine(c);
    const std::string shown = StatusRowShowing(odd.shown);
    EXPECT_EQ(machine.screen.text_row(25).substr(0, shown.size()), shown) << odd.statusIndex;
    MoreHelp(c);
    EXPECT_EQ(s.statusIndex, odd.afterMore) << odd.statusIndex;
  }
}

TEST_F(OddValues, ColoursDrawWithTheLowFourBitsOfTheRoundedValue) {
  struct Case {
    float colour;
    int drawn;
  };
  // 17 keeps 1 of its low four bits and -1 keeps 15; 1e30 ends at an integer limit whose low bits
  // are set. Neighbouring cases expect different colours, so a dot that drew nothing would show
  // the previous one and fail.
  for (const Case& odd : {Case{17, 1}, Case{-1, 15}, Case{kNaN, 0}, Case{1e30F, 15}, Case{2.5F, 2}}) {
    s.pen.colour = odd.colour;
    s.pen.x = 100;
    s.pen.y = 100;
    Dot(c);
    EXPECT_EQ(machine.screen.pixel(100, 100), odd.drawn) << odd.colour;
    ShowColour(c);
    EXPECT_EQ(machine.screen.pixel(620, 324), odd.drawn) << odd.colour;
  }
}

TEST_F(OddValues, ColourKeysBringAnyColourBackIntoRange) {
  // At this size a float cannot hold a change of one, so adding 1 leaves 1e30 as it is; only the
  // wrap to the other end brings it back.
  s.pen.colour = 1e30F;
  NextColour(c);
  EXPECT_EQ(s.pen.colour, 0);
  s.pen.colour = -1e30F;
  PreviousColour(c);
  EXPECT_EQ(s.pen.colour, 15);
}

TEST_F(OddValues, LineStateOfANewDrawingIsTheRoundedStartValue) {
  struct Case {
    float startLineState;
    std::int16_t lineState;
  };
  // The line state is a 16-bit integer, and in C++ converting NaN or an out-of-range real to one
  // directly is undefined, hence the expected 0 and the two limits.
  for (const Case& odd : {Case{kNaN, 0}, Case{15.4F, 15}, Case{1e9F, 32767}, Case{-1e9F, -32768}}) {
    s.startLineState = odd.startLineState;
    NewDrawing(c);
    EXPECT_EQ(s.pen.lineState, odd.lineState) << odd.startLineState;
  }
}

TEST_F(OddValues, PenFromAnywhereEndsInsideTheFrame) {
  // Opposite 16-bit limits put each axis at both of its ends, where one more step outwards would
  // not fit the type. (0, 0) is a milder case, just outside the pen's range.
  for (const auto& [x, y] : {std::pair<std::int16_t, std::int16_t>{-32768, 32767}, {32767, -32768}, {0, 0}}) {
    s.pen.x = x;
    s.pen.y = y;
    MovePen(c, 332);
    FinishStep(c);
    EXPECT_TRUE(s.pen.x >= kPenMinX && s.pen.x <= kPenMaxX && s.pen.y >= kPenMinY && s.pen.y <= kPenMaxY)
        << s.pen.x << "," << s.pen.y;
  }
}

TEST_F(OddValues, SoundModeThatPassesNoTestIsSilent) {
  s.soundMode = kNaN;
  s.statusIndex = 12;
  ShowStatusLine(c);
  SwitchLine(c);
  BigCircle(c);
  ShowColour(c);
  EXPECT_TRUE(host.tones().empty());
}

}  // namespace
}  // namespace core
