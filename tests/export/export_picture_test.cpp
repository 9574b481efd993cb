// The PNG export: the replay's last picture, exact or in the monitor's shape.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "export/export_rig.h"
#include "platform/picture/still_picture.h"
#include "support/case_name.h"

namespace export_test {
namespace {

using test_support::RgbImage;

// The rows of the screen that an export shows without --whole-screen; the rest of the 350 lie
// below them.
constexpr int kDrawingAreaRows = 331;

std::string bytes_of(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The data of the first chunk of this type in a PNG file; empty when there is none.
std::string chunk(const std::string& png, const std::string& type) {
  // A PNG starts with an 8 byte signature. Each chunk is then a 4 byte length, a 4 byte type, the
  // data and a 4 byte checksum, so the next one begins 12 bytes plus the length further on: an
  // IHDR of 13 bytes at 8 puts the second chunk at 33.
  for (std::size_t at = 8; at + 8 <= png.size();) {
    // Going through unsigned char keeps bytes above 127 from turning negative, which would spoil
    // the length when they are joined, highest byte first.
    const auto byte = [&](std::size_t i) {
      return static_cast<std::size_t>(static_cast<unsigned char>(png[i]));
    };
    const std::size_t length = byte(at) << 24 | byte(at + 1) << 16 | byte(at + 2) << 8 | byte(at + 3);
    if (png.compare(at + 4, 4, type) == 0) return png.substr(at + 8, length);
    at += 12 + length;
  }
  return {};
}

// Each screen pixel read back at the middle of where the picture shows it.
RgbImage scaled_back(const RgbImage& picture, int rows) {
  RgbImage screen{platform::kScreenWidth, rows, {}};
  for (int y = 0; y < rows; ++y) {
    // Adding a half aims at the middle of the pixel. With 908 picture rows for 331 screen rows,
    // row 0 reads 0.5 * 908 / 331 = 1.37, so picture row 1, away from the blended edges.
    const int py = static_cast<int>((y + 0.5) * picture.height / rows);
    for (int x = 0; x < platform::kScreenWidth; ++x) {
      const int px = static_cast<int>((x + 0.5) * picture.width / platform::kScreenWidth);
      const auto from = picture.rgb.begin() + (static_cast<std::ptrdiff_t>(py) * picture.width + px) * 3;
      screen.rgb.insert(screen.rgb.end(), from, from + 3);
    }
  }
  return screen;
}

// Each test gets a rig of its own, while the expected replay is shared, as running the program for
// it takes far longer than reading it.
class PictureExport : public ::testing::Test {
 protected:
  static const HeadlessReplay& replay() { return square_replay(); }

  ExportRig rig;
};

TEST_F(PictureExport, ExactPixelsAreTheDrawingAreaOfTheHeadlessRunIndexedWithTheirShapeAndSource) {
  rig.put("square.dwg", kSquareDrawing);
  const auto run = rig.run({"export", "square.dwg", "square.png", "--pixels"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output, "");

  EXPECT_EQ(difference(test_support::read_png(rig.path("square.png")),
                       screen_rows(replay().screen, kDrawingAreaRows)),
            "");
  const std::string png = bytes_of(rig.path("square.png"));
  const std::string header = chunk(png, "IHDR");
  // Asserted because the next lines index into the header: width and height fill bytes 0 to 7,
  // then come the bit depth and the colour type.
  ASSERT_EQ(header.size(), 13u);
  EXPECT_EQ(header[8], 4) << "bit depth";
  EXPECT_EQ(header[9], 3) << "indexed colour";
  EXPECT_EQ(chunk(png, "PLTE").size(), 16u * 3);
  // 48 pixels a unit across for 35 down: each pixel 35 wide to 48 high; the unit unknown.
  EXPECT_EQ(chunk(png, "pHYs"), std::string("\0\0\0\x30\0\0\0\x23\0", 9));
  // The keyword ends with a zero byte, so the length is given: 5 + 1 + 10 = 16. Without it the
  // string would stop after Title.
  EXPECT_EQ(chunk(png, "tEXt"), std::string("Title\0square.dwg", 16));
}

TEST_F(PictureExport, TheSquareIsInTheFileWithoutThePenCursor) {
  // The pen ends inside the filled square, where the cursor would show as a dark ring.
  rig.put("square.dwg", kSquareDrawing);
  ASSERT_EQ(rig.run({"export", "square.dwg", "square.png", "--pixels"}).status, 0);
  const RgbImage png = test_support::read_png(rig.path("square.png"));
  const auto at = [&](int x, int y) {
    const auto from = png.rgb.begin() + (y * png.width + x) * 3;
    return std::vector<std::uint8_t>(from, from + 3);
  };
  // The nine by nine pixels around the pen's last place, 350,150, must all have the colour of
  // 320,120, a point of the fill that the cursor does not reach.
  for (int y = 146; y <= 154; ++y) {
    for (int x = 346; x <= 354; ++x) EXPECT_EQ(at(x, y), at(320, 120)) << x << ", " << y;
  }
  // Without this the loop would also pass on a picture of one colour.
  EXPECT_NE(at(320, 120), at(250, 120)) << "the square is filled, the outside is not";
}

struct ShapeCase {
  std::string name;
  std::vector<std::string> options;
  int width;
  int height;
  int rows;
  // Below two picture pixels a screen pixel across, thin lines blend with their neighbours.
  bool scales_back;
};

// PictureExport is a gtest Test already, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class PictureShape : public PictureExport, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(PictureShape, HasItsSizeAndTitleAndScaledBackIsTheScreenWhenLargeEnough) {
  const ShapeCase& shape = GetParam();
  rig.put("square.dwg", kSquareDrawing);
  std::vector<std::string> args{"export", "square.dwg", "out.png"};
  args.insert(args.end(), shape.options.begin(), shape.options.end());
  const auto run = rig.run(args);
  ASSERT_EQ(run.status, 0) << run.output;
  const RgbImage png = test_support::read_png(rig.path("out.png"));
  ASSERT_EQ(png.width, shape.width);
  ASSERT_EQ(png.height, shape.height);
  EXPECT_EQ(chunk(bytes_of(rig.path("out.png")), "tEXt"), std::string("Title\0square.dwg", 16));
  // At 800 wide a screen pixel gets only 1.25 picture pixels, so its middle may hold a blend. Such
  // shapes are checked for size and title alone.
  if (shape.scales_back) {
    EXPECT_EQ(difference(scaled_back(png, shape.rows), screen_rows(replay().screen, shape.rows)), "");
  }
}

// The heights follow from a whole screen of 4:3. At 1280 wide it is 960 high, and 331 of its 350
// rows take 960 * 331 / 350 = 907.9, so 908. At 333 wide the same sum gives 236.2, so 236. With
// --pixels nothing is scaled, which is why that row can be read back at one picture pixel each.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PictureShape,
    ::testing::Values(
        ShapeCase{"DrawingArea", {}, 1280, 908, kDrawingAreaRows, true},  // its share of 4:3
        ShapeCase{"WholeScreen", {"--whole-screen"}, 1280, 960, platform::kScreenHeight, true},
        ShapeCase{"Wide", {"--width", "1920"}, 1920, 1362, kDrawingAreaRows, true},
        ShapeCase{"Smaller", {"--whole-screen", "--width", "800"}, 800, 600, platform::kScreenHeight, false},
        ShapeCase{"Tiny", {"--width", "333"}, 333, 236, kDrawingAreaRows, false},
        ShapeCase{
            "ExactWholeScreen", {"--pixels", "--whole-screen"}, 640, 350, platform::kScreenHeight, true}),
    test_support::CaseName{});

}  // namespace
}  // namespace export_test
