// A share link as the drawing of an export, and the file manager's thumbnail: both the picture
// the export of the drawing file makes.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "export/export_rig.h"
#include "platform/share_link/share_link.h"

namespace export_test {
namespace {

using test_support::read_png;

// The rig runs the program in its own folder, so the drawing is named from the source folder and
// not relative to the test.
const std::filesystem::path kFullDrawing = DOODLUX_SOURCE_DIR "/tests/share_link/data/full.dwg";

// A file that cannot be opened gives an empty string and no error, so callers first assert that
// the run which writes it succeeded.
std::string bytes_of(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Compares exactly, without the rounding that difference allows, because both files should come
// from the same drawing by the same steps.
void expect_same_picture(const std::filesystem::path& a, const std::filesystem::path& b) {
  const test_support::RgbImage first = read_png(a);
  const test_support::RgbImage second = read_png(b);
  EXPECT_EQ(first.width, second.width);
  EXPECT_EQ(first.height, second.height);
  EXPECT_TRUE(first.rgb == second.rgb) << a << " and " << b << " differ";
}

TEST(LinkExport, ALinkOrItsFragmentExportsThePictureOfTheFileItCarries) {
  const ExportRig rig;
  const std::filesystem::path drawing = rig.put("square.dwg", kSquareDrawing);
  const std::string fragment = platform::share_fragment(kSquareDrawing);
  ASSERT_EQ(rig.run({"export", drawing.string(), rig.path("file.png").string()}).status, 0);
  ASSERT_EQ(
      rig.run({"export", "https://example.org/doodlux/" + fragment, rig.path("link.png").string()}).status,
      0);
  // Without its first character the fragment must still be recognised as a link and not taken for
  // a file name.
  ASSERT_EQ(rig.run({"export", fragment.substr(1), rig.path("fragment.png").string()}).status, 0);
  expect_same_picture(rig.path("file.png"), rig.path("link.png"));
  expect_same_picture(rig.path("file.png"), rig.path("fragment.png"));

  // Five characters are cut from the end. Unlike a drawing file with a damaged body, which exports
  // what replays, a shortened link is refused whole and no picture is written.
  const test_support::CommandResult damaged =
      rig.run({"export", fragment.substr(0, fragment.size() - 5), rig.path("damaged.png").string()});
  EXPECT_EQ(damaged.status, 1);
  EXPECT_NE(damaged.output.find("the link is damaged or cut short"), std::string::npos) << damaged.output;
  EXPECT_FALSE(std::filesystem::exists(rig.path("damaged.png")));
}

TEST(Thumbnail, IsThePngExportAtTheSizeAFileManagerAsksWhateverTheOutputIsCalled) {
  const ExportRig rig;
  for (const int size : {128, 256}) {
    const std::string name = std::to_string(size);
    // As a file manager calls it: a temporary output name without .png.
    ASSERT_EQ(rig.run({"thumbnail", kFullDrawing.string(), rig.path(name + ".tmp").string(), name}).status,
              0);
    ASSERT_EQ(
        rig.run({"export", kFullDrawing.string(), rig.path(name + ".png").string(), "--width", name}).status,
        0);
    // The whole files are compared, not only their pixels, so the thumbnail must also carry the
    // same metadata as the export.
    EXPECT_EQ(bytes_of(rig.path(name + ".tmp")), bytes_of(rig.path(name + ".png")));
    const test_support::RgbImage thumbnail = read_png(rig.path(name + ".tmp"));
    // The drawing area is wider than it is high, so giving the size as --width makes it the longer
    // side and the height stays below it.
    EXPECT_EQ(std::max(thumbnail.width, thumbnail.height), size);
  }
  // A number that is too small, a word, a number with text after it and zero are all wrong
  // arguments, status 2. The missing drawing below comes with a good size and gives 1.
  for (const char* size : {"8", "big", "256px", "0"}) {
    EXPECT_EQ(rig.run({"thumbnail", kFullDrawing.string(), rig.path("bad").string(), size}).status, 2)
        << size;
  }
  EXPECT_EQ(rig.run({"thumbnail", rig.path("none.dwg").string(), rig.path("none").string(), "128"}).status,
            1);
}

}  // namespace
}  // namespace export_test
