// Damaged drawing files end to end: a replay ends where the damage begins, a header that cannot be
// read is reported and changes no drawing, and no value a file can hold upsets the program.
#include <gtest/gtest.h>

#include <string>

#include "support/case_name.h"
#include "support/program_run.h"

namespace {

using test_support::ProgramRun;
using test_support::RunOptions;
using test_support::WithFile;

struct Damage {
  const char* name;
  std::string text;
};

// A dot at 300, 100, then the damage.
class DamagedBody : public testing::TestWithParam<Damage> {};

TEST_P(DamagedBody, EndsTheReplayThereAndKeepsWhatWasReplayed) {
  const std::string file = " 4 , 2 , 300 , 100 , 15 , 0 \r\n300,100,0,13," + GetParam().text;
  ProgramRun run("key L\nkey 5\n", WithFile("DOODLUX5.DWG", file));
  const core::ProgramState& s = run.state();
  EXPECT_EQ(s.replaying, 0);
  EXPECT_FALSE(run.machine().files.is_open());
  EXPECT_EQ(s.rowCount, 2);
  EXPECT_EQ(s.store[2], (core::StepRow{0, 13}));
  EXPECT_EQ(run.screen().pixel(300, 100), 15);
  EXPECT_EQ(run.screen().pixel(320, 100), 0) << "nothing after the damage";
  EXPECT_EQ(run.text_row(25).substr(0, 30), "[ <M>ore keys:   <SPACE> turns");
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedBody,
                         testing::Values(Damage{"NoEndPair", ""}, Damage{"HalfARow", "320"},
                                         Damage{"Text", "320,1OO,0,13,0,0,<END>\r\n"},
                                         Damage{"AboveInt16", "320,32768,0,13,0,0,<END>\r\n"},
                                         Damage{"BelowInt16", "-32769,100,0,13,0,0,<END>\r\n"},
                                         Damage{"Fraction", "320,100.5,0,13,0,0,<END>\r\n"},
                                         Damage{"MissingValue", "320,,100,0,13,0,0,<END>\r\n"},
                                         Damage{"EndOfFileByte",
                                                "\x1a"
                                                "320,100,0,13,0,0,<END>\r\n"},
                                         Damage{"Binary", std::string("\0\xff\x80\r\n", 5)}),
                         test_support::CaseName{});

class DamagedHeader : public testing::TestWithParam<Damage> {};

TEST_P(DamagedHeader, IsReportedAsNotFoundAndTheDrawingStays) {
  ProgramRun run("key Space\nkey Right 5\nkey L\nkey 5\n", WithFile("DOODLUX5.DWG", GetParam().text));
  const core::ProgramState& s = run.state();
  EXPECT_EQ(s.replaying, 0);
  EXPECT_FALSE(run.machine().files.is_open());
  EXPECT_EQ(s.rowCount, 3);
  EXPECT_EQ(run.screen().pixel(163, 70), 15);
  EXPECT_EQ(run.screen().pixel(300, 100), 0);
  EXPECT_EQ(run.text_row(25).substr(15, 40), "       Disk file requested was not found");
}

// Whole files: a body after a header cut short would be read as the rest of the header.
const std::string kBody = "300,100,0,13,0,0,<END>\r\n";

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedHeader,
    testing::Values(Damage{"Empty", ""}, Damage{"CutShort", " 2 , 2 , 300 , 100 , 15 "},
                    Damage{"NotANumber", " 2 , two , 300 , 100 , 15 , 0 \r\n" + kBody},
                    Damage{"NaN", " 2 , 2 , 300 , 100 , nan , 0 \r\n" + kBody},
                    Damage{"Infinity", " 2 , 2 , 300 , 100 , 15 , inf \r\n" + kBody},
                    Damage{"BeyondSinglePrecision", " 2 , 2e39 , 300 , 100 , 15 , 0 \r\n" + kBody},
                    Damage{"Hexadecimal", " 2 , 0x2 , 300 , 100 , 15 , 0 \r\n" + kBody},
                    Damage{"PositionBeyondInt16", " 2 , 2 , 300 , 32768 , 15 , 0 \r\n" + kBody},
                    Damage{"FractionalPosition", " 2 , 2 , 300.5 , 100 , 15 , 0 \r\n" + kBody}),
    test_support::CaseName{});

// Every extreme a well-formed file can hold: huge reals in the header, the 16-bit limits in the
// rows, negative and unknown command codes, a mouse jump. They are replayed, drawn on and saved.
constexpr const char* kExtremeFile =
    " -32768 , 3e38 , -32768 , 32767 , 1e30 , -1e30 \r\n"
    "-32768,-32768,32767,32767,0,32767,0,-32768,-5,100,0,500,0,43,0,45,0,13,0,42\r\n"
    "0,46,0,47,0,48,0,32,3,3,636,327,0,77,0,92,0,255,0,299\r\n"
    "0,79,0,66,0,70,0,0,<END>\r\n";

TEST(ExtremeValues, AreReplayedAndDrawnOnWithoutHarm) {
  ProgramRun run("key L\nkey 9\nkey Space\nkey Left 3\nkey +\nkey *\nkey S\nkey 8\n",
                 WithFile("DOODLUX9.DWG", kExtremeFile));
  const core::ProgramState& s = run.state();
  EXPECT_EQ(s.replaying, 0);
  EXPECT_EQ(s.soundMode, 2);
  EXPECT_EQ(s.pen.x, 633);
  EXPECT_EQ(s.pen.y, 327);
  EXPECT_EQ(s.pen.colour, 0) << "15 after the replayed + and -, then + once more";
  const std::string saved = run.file("DOODLUX8.DWG");
  EXPECT_TRUE(
      saved.starts_with(" " + std::to_string(s.rowCount) + " , 2 ,-32768 , 32767 , 1e+30 ,-1e+30 \r\n"))
      << saved;
  EXPECT_TRUE(saved.ends_with("0,0,<END>\r\n")) << saved;
}

TEST(ExtremeValues, InTheStartupDrawingLeadToAnOrdinaryFirstDrawing) {
  ProgramRun run("key Space\nkey Space\nkey Down 2\n", WithFile("DOODLUX.DAT", kExtremeFile));
  const core::ProgramState& s = run.state();
  EXPECT_EQ(s.replaying, 0);
  EXPECT_EQ(s.startColour, 10);
  EXPECT_EQ(s.pen.x, 3) << "the start position, clamped by the first step";
  EXPECT_EQ(s.pen.y, 327);
}

}  // namespace
