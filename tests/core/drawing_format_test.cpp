// The text of drawing files: the writer byte for byte, and the reader on what the writer makes and
// on damaged files.
#include "core/drawing_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/files/text_files.h"
#include "support/case_name.h"
#include "support/temp_folder.h"

namespace core {
namespace {

// Rows are stored from index 1; row 0 and everything after the last given row stay zero, which the
// writer takes as empty rows.
StepStore StoreOf(const std::vector<StepRow>& rows) {
  StepStore store{};
  for (std::size_t i = 0; i < rows.size(); ++i) store[i + 1] = rows[i];
  return store;
}

// Rows 1..count, each a position row that tells its own number.
StepStore NumberedRows(int count) {
  StepStore store{};
  // Both values are at least 3, so no row can be mistaken for the 0,0 pair that ends a body. The
  // second value wraps: row 300 is {302, 3}.
  for (int i = 1; i <= count; ++i)
    store[i] = {static_cast<std::int16_t>(i + 2), static_cast<std::int16_t>(i % 300 + 3)};
  return store;
}

// Drops the header line with its line end. The text must contain one, as the writer's output does.
std::string BodyOf(const std::string& file) { return file.substr(file.find("\r\n") + 2); }

// Two rows are padded to three with 0,0, and the end pair 0,0 follows, hence four zeros before the
// end text.
TEST(DrawingFileText, WritesTheBigCircleExampleByteForByte) {
  const DrawingHeader header{2, 2, 300, 100, 15, 0};
  EXPECT_EQ(DrawingFileText(header, StoreOf({{300, 100}, {0, 42}})),
            " 2 , 2 , 300 , 100 , 15 , 0 \r\n300,100,0,42,0,0,0,0,<END>\r\n");
}

TEST(DrawingFileText, WritesHeaderNumbersWithTheirSignPositionAndRealsInShortForm) {
  // The store is empty while the header says 5003: the first number is written as given and not
  // counted from the rows. The 34 characters compared are the whole header line with its line end.
  const DrawingHeader header{5003, 0.5f, -4, 327, 10, 15};
  EXPECT_EQ(DrawingFileText(header, StepStore{}).substr(0, 34), " 5003 , 0.5 ,-4 , 327 , 10 , 15 \r\n");
}

struct LayoutCase {
  const char* name;
  StepStore store;
  std::string body;
};

// Repeats the formula of NumberedRows as text, so the two must change together. After ten rows the
// separator is a line end in place of a comma, which puts the end text on a new line when the
// count is a multiple of ten.
std::string NumberedBody(int count) {
  std::string body;
  for (int i = 1; i <= count; ++i) {
    body += std::to_string(i + 2) + "," + std::to_string(i % 300 + 3) + (i % 10 == 0 ? "\r\n" : ",");
  }
  return body + "0,0,<END>\r\n";
}

// Prints the name alone; a failure would otherwise dump a store of up to 5000 rows.
void PrintTo(const LayoutCase& layout, std::ostream* out) { *out << layout.name; }

class DrawingLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(DrawingLayout, PutsRowsTenToALineAndTheEndTextAfterTheLastSeparator) {
  EXPECT_EQ(BodyOf(DrawingFileText({}, GetParam().store)), GetParam().body);
}

// The first three rows are written even when empty. From the fourth on, an empty row ends the
// body, so in the last case {5, 6} is still written and {7, 8} is not.
INSTANTIATE_TEST_SUITE_P(
    RowCounts, DrawingLayout,
    testing::Values(
        LayoutCase{"NoRowsWritesThreeEmptyRows", {}, "0,0,0,0,0,0,0,0,<END>\r\n"},
        LayoutCase{"OneRowIsPaddedToThree", StoreOf({{5, 6}}), "5,6,0,0,0,0,0,0,<END>\r\n"},
        LayoutCase{"ThreeRowsNeedNoPadding", NumberedRows(3), NumberedBody(3)},
        LayoutCase{"TenRowsPutTheEndTextOnALineOfItsOwn", NumberedRows(10), NumberedBody(10)},
        LayoutCase{"ElevenRowsShareTheLastLineWithTheEndText", NumberedRows(11), NumberedBody(11)},
        LayoutCase{"AFullStoreWritesExactly5000Rows", NumberedRows(kMaxRows), NumberedBody(kMaxRows)},
        LayoutCase{"AnEmptyRowAfterRowThreeEndsTheBody",
                   StoreOf({{3, 4}, {0, 0}, {0, 0}, {5, 6}, {0, 0}, {7, 8}}),
                   "3,4,0,0,0,0,5,6,0,0,<END>\r\n"}),
    test_support::CaseName{});

// A folder of its own with one drawing file in it, opened for reading.
class DrawingReader : public testing::Test {
 protected:
  platform::TextFiles& Open(const std::string& contents) {
    // The stream is a temporary that closes at the end of this statement, so the contents are on
    // disk before the file is opened for reading. Binary mode keeps line ends and control bytes
    // exactly as given.
    std::ofstream(folder_ / "DOODLUX1.DWG", std::ios::binary) << contents;
    files_.emplace(folder_);
    files_->open_read("DOODLUX1.DWG");
    return *files_;
  }

  // Stops at the first 0,0 row and leaves it out. The reader returns the same row for damage and
  // for the end of the file, so the result does not tell which of them ended it.
  std::vector<StepRow> RowsUpToTheEndPair(platform::TextFiles& files) {
    std::vector<StepRow> rows;
    for (StepRow row = ReadDrawingRow(files); row != StepRow{}; row = ReadDrawingRow(files))
      rows.push_back(row);
    return rows;
  }

  // The order of these members matters: folder_ refers to the path inside temp_, so temp_ has to
  // be built first.
  test_support::TempFolder temp_;
  const std::filesystem::path& folder_ = temp_.path();
  std::optional<platform::TextFiles> files_;  // closed before its folder goes
};

TEST_F(DrawingReader, ReadsBackEveryRowTheWriterWrote) {
  const StepStore store = NumberedRows(kMaxRows);
  platform::TextFiles& files = Open(DrawingFileText({kMaxRows, 1, 636, 3, 7.5f, 15}, store));
  // The starting values differ from those in the file, so each check proves that the field was
  // really read.
  float soundMode = 2, colour = 0, lineState = 0;
  std::int16_t x = 0, y = 0;
  ReadDrawingHeader(files, soundMode, x, y, colour, lineState);
  EXPECT_EQ(soundMode, 1);
  EXPECT_EQ(x, 636);
  EXPECT_EQ(y, 3);
  EXPECT_EQ(colour, 7.5f);
  EXPECT_EQ(lineState, 15);
  const std::vector<StepRow> rows = RowsUpToTheEndPair(files);
  ASSERT_EQ(rows.size(), std::size_t{kMaxRows});
  // The comparison starts at store row 1 because row 0 is never written.
  EXPECT_TRUE(std::equal(rows.begin(), rows.end(), store.begin() + 1));
}

TEST_F(DrawingReader, AcceptsBlanksAndLineEndsAnywhereBetweenNumbers) {
  // The header claims 9 rows but only two follow: reading is ended by the 0,0 pair, not by the
  // count. The header itself runs over three lines.
  platform::TextFiles& files = Open(" 9 ,1,  20\t, 30 \r\n 4 \n 0\r\n300 , 100\r\n0\r\n42,0,0");
  float soundMode = 2, colour = 0, lineState = 0;
  std::int16_t x = 0, y = 0;
  ReadDrawingHeader(files, soundMode, x, y, colour, lineState);
  EXPECT_EQ(x, 20);
  EXPECT_EQ(y, 30);
  EXPECT_EQ(colour, 4);
  EXPECT_EQ(RowsUpToTheEndPair(files), (std::vector<StepRow>{{300, 100}, {0, 42}}));
}

// A row counts only when both of its numbers are good: in 300,100,0 the lone 0 is dropped and one
// row remains. The 16-bit limits themselves are valid values.
struct DamagedRows {
  const char* name;
  const char* body;
  std::vector<StepRow> rows;
};

class DamagedRowsInFile : public DrawingReader, public testing::WithParamInterface<DamagedRows> {};

TEST_P(DamagedRowsInFile, EndsAtTheDamageWithTheRowsBeforeIt) {
  platform::TextFiles& files = Open(std::string(" 1 , 2 , 300 , 100 , 15 , 0 \r\n") + GetParam().body);
  float soundMode = 0, colour = 0, lineState = 0;
  std::int16_t x = 0, y = 0;
  ReadDrawingHeader(files, soundMode, x, y, colour, lineState);
  EXPECT_EQ(RowsUpToTheEndPair(files), GetParam().rows);
  EXPECT_EQ(ReadDrawingRow(files), StepRow{}) << "reading on after the end stays at the end";
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedRowsInFile,
    testing::Values(DamagedRows{"NoEndPair", "300,100,0,42\r\n", {{300, 100}, {0, 42}}},
                    DamagedRows{"HalfARow", "300,100,0", {{300, 100}}}, DamagedRows{"Empty", "", {}},
                    DamagedRows{"Text", "300,100,abc,42,0,0", {{300, 100}}},
                    DamagedRows{"AboveInt16", "300,100,0,32768,0,0", {{300, 100}}},
                    DamagedRows{"BelowInt16", "-32769,5,0,0", {}},
                    DamagedRows{"Fraction", "300,100.5,0,0", {}},
                    DamagedRows{"EmptyField", "300,,0,42,0,0", {}},
                    DamagedRows{"EndOfFileByte", "300,100\x1a,0,42,0,0", {{300, 100}}},
                    DamagedRows{"ExtremesAreRows", "-32768,32767,0,-5,0,0", {{-32768, 32767}, {0, -5}}}),
    test_support::CaseName{});

struct DamagedHeaderCase {
  const char* name;
  const char* header;
  // What the fields before the damage left (-1: not reached).
  float soundMode;
  std::int16_t x;
  std::int16_t y;
};

class DamagedHeaderInFile : public DrawingReader, public testing::WithParamInterface<DamagedHeaderCase> {};

// Fields are stored one at a time as they are read, so a failure leaves the caller's variables
// partly changed. With an infinite colour the sound mode and both positions are already set, and
// only colour and line state keep their -1.
TEST_P(DamagedHeaderInFile, FailsAndKeepsTheFieldsReadBeforeTheDamage) {
  platform::TextFiles& files = Open(GetParam().header);
  float soundMode = -1, colour = -1, lineState = -1;
  std::int16_t x = -1, y = -1;
  EXPECT_THROW(ReadDrawingHeader(files, soundMode, x, y, colour, lineState), platform::FileError);
  EXPECT_EQ(soundMode, GetParam().soundMode);
  EXPECT_EQ(x, GetParam().x);
  EXPECT_EQ(y, GetParam().y);
  EXPECT_EQ(colour, -1);
  EXPECT_EQ(lineState, -1);
}

// The leading number has no output of its own but is checked too: 1e39 is beyond the float limit
// of about 3.4e38 and fails before any field is set.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedHeaderInFile,
    testing::Values(
        DamagedHeaderCase{"CutShort", " 2 , 1 , 300 ", 1, 300, -1},
        DamagedHeaderCase{"Empty", "", -1, -1, -1},
        DamagedHeaderCase{"NotANumber", " 2 , 1 , 300 , y , 15 , 0 \r\n0,0", 1, 300, -1},
        DamagedHeaderCase{"NaN", " 2 , nan , 300 , 100 , 15 , 0 \r\n0,0", -1, -1, -1},
        DamagedHeaderCase{"Infinity", " 2 , 1 , 300 , 100 , inf , 0 \r\n0,0", 1, 300, 100},
        DamagedHeaderCase{"BeyondSinglePrecision", " 1e39 , 1 , 300 , 100 , 15 , 0 \r\n0,0", -1, -1, -1},
        DamagedHeaderCase{"PositionAboveInt16", " 2 , 1 , 40000 , 100 , 15 , 0 \r\n0,0", 1, -1, -1},
        DamagedHeaderCase{"FractionalPosition", " 2 , 1 , 300 , 100.5 , 15 , 0 \r\n0,0", 1, 300, -1}),
    test_support::CaseName{});

}  // namespace
}  // namespace core
