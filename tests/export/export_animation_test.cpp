// The GIF export: the replay as it plays, read back frame by frame as a browser shows it.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "export/export_rig.h"

namespace export_test {
namespace {

using test_support::RgbImage;

// Exports small drawings to GIF through the command line, decodes the result and compares it with
// a headless replay of the same drawing. Decoding rebuilds the full picture after each frame, so
// the tests can check pixels at any moment as well as delays and frame sizes. The fixture exports
// the square drawing with the options a test passes; the slow-speed test writes its own drawing
// and calls the rig directly.
constexpr int kDrawingAreaRows = 331;
// The finished picture stays up this many hundredths of a second (3 s), so tests subtract it
// before comparing durations with the replay.
constexpr int kHeld_cs = 300;

// The rectangle is only the part this frame repaints.
struct Frame {
  int left = 0, top = 0, width = 0, height = 0;
  int delay_cs = 0;
  RgbImage picture;  // the whole picture once this frame is shown
};

struct Animation {
  int width = 0, height = 0;
  bool loops = false;
  std::vector<Frame> frames;
  int duration_cs() const {
    int sum = 0;
    for (const Frame& frame : frames) sum += frame.delay_cs;
    return sum;
  }
};

// Paints each frame's rectangle over what earlier frames left. Disposal methods and transparent
// colours are not consulted, so the result holds for opaque frames that stay in place.
Animation read_gif(const std::filesystem::path& path) {
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  if (!gif) throw std::runtime_error("cannot open " + path.string());
  if (DGifSlurp(gif) != GIF_OK) {
    DGifCloseFile(gif, &error);
    throw std::runtime_error("cannot read " + path.string());
  }
  Animation animation{gif->SWidth, gif->SHeight, false, {}};
  RgbImage picture{gif->SWidth, gif->SHeight,
                   std::vector<std::uint8_t>(static_cast<std::size_t>(gif->SWidth * gif->SHeight * 3))};
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    for (int e = 0; e < image.ExtensionBlockCount; ++e) {
      const ExtensionBlock& block = image.ExtensionBlocks[e];
      // The length is tested first because the block's bytes carry no terminating null.
      if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
          std::string(reinterpret_cast<const char*>(block.Bytes), 11) == "NETSCAPE2.0") {
        animation.loops = true;
      }
    }
    // Zeroed so that a frame without a control block reads as delay 0, which the minimum-delay
    // checks reject.
    GraphicsControlBlock control{};
    DGifSavedExtensionToGCB(gif, i, &control);
    const GifImageDesc& desc = image.ImageDesc;
    // A frame's own colour table takes precedence over the global one.
    const ColorMapObject* colours = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    for (int y = 0; y < desc.Height; ++y) {
      for (int x = 0; x < desc.Width; ++x) {
        const GifColorType colour = colours->Colors[image.RasterBits[y * desc.Width + x]];
        // In a picture 640 wide, pixel (2, 1) of a frame at left 300, top 100 lands at (101 * 640
        // + 302) * 3 = 194826.
        const auto at = static_cast<std::size_t>(((desc.Top + y) * gif->SWidth + desc.Left + x) * 3);
        picture.rgb[at] = colour.Red;
        picture.rgb[at + 1] = colour.Green;
        picture.rgb[at + 2] = colour.Blue;
      }
    }
    // Stores a copy of the picture, since the next frame goes on painting into the same one.
    animation.frames.push_back({desc.Left, desc.Top, desc.Width, desc.Height, control.DelayTime, picture});
  }
  DGifCloseFile(gif, &error);
  return animation;
}

std::array<std::uint8_t, 3> colour_at(const RgbImage& picture, int x, int y) {
  const auto at = static_cast<std::size_t>((y * picture.width + x) * 3);
  return {picture.rgb[at], picture.rgb[at + 1], picture.rgb[at + 2]};
}

class AnimationExport : public ::testing::Test {
 protected:
  static const HeadlessReplay& replay() { return square_replay(); }

  Animation exported(const std::vector<std::string>& options) {
    rig.put("square.dwg", kSquareDrawing);
    std::vector<std::string> args{"export", "square.dwg", "square.gif"};
    args.insert(args.end(), options.begin(), options.end());
    const auto run = rig.run(args);
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_EQ(run.status, 0) << run.output;
    return read_gif(rig.path("square.gif"));
  }

  ExportRig rig;
};

TEST_F(AnimationExport, PlaysTheReplayAtItsTimingAndEndsOnThePicture) {
  const Animation gif = exported({"--pixels"});
  ASSERT_EQ(gif.width, 640);
  ASSERT_EQ(gif.height, kDrawingAreaRows);
  EXPECT_TRUE(gif.loops);
  ASSERT_GE(gif.frames.size(), 3u);
  // Each frame's delay is rounded to a hundredth: the sum strays at most one a frame.
  EXPECT_NEAR(gif.duration_cs() - kHeld_cs, replay().duration_s * 100,
              static_cast<double>(gif.frames.size()));
  EXPECT_GE(gif.frames.back().delay_cs, kHeld_cs);
  for (const Frame& frame : gif.frames) EXPECT_GE(frame.delay_cs, 2);
  EXPECT_EQ(difference(gif.frames.back().picture, screen_rows(replay().screen, kDrawingAreaRows)), "");
  ASSERT_EQ(rig.run({"export", "square.dwg", "square.png", "--pixels"}).status, 0);
  EXPECT_EQ(difference(gif.frames.back().picture, test_support::read_png(rig.path("square.png"))), "");
  const auto smaller = [&](const Frame& frame) {
    return frame.width * frame.height < gif.width * gif.height;
  };
  EXPECT_TRUE(std::all_of(gif.frames.begin() + 1, gif.frames.end(), smaller))
      << "only changed rectangles after the first";
}

TEST_F(AnimationExport, TheFillAppearsInOneFrame) {
  const Animation gif = exported({"--pixels"});
  const auto filled = [&](const Frame& frame) {
    // Inside the square, clear of the pen's start and of its outline.
    return colour_at(frame.picture, 320, 120) == colour_at(frame.picture, 300, 100) &&
           colour_at(frame.picture, 380, 180) == colour_at(frame.picture, 300, 100) &&
           colour_at(frame.picture, 320, 120) != colour_at(frame.picture, 250, 120);
  };
  const auto first = std::find_if(gif.frames.begin(), gif.frames.end(), filled);
  ASSERT_NE(first, gif.frames.end());
  // Guarantees that the frame before it exists for the step back below.
  ASSERT_NE(first, gif.frames.begin());
  const Frame& before = *(first - 1);
  EXPECT_EQ(colour_at(before.picture, 320, 120), colour_at(before.picture, 250, 120))
      << "not even partly filled";
  // The second point lies far from the first, so a fill under way in either part of the square
  // would show.
  EXPECT_EQ(colour_at(before.picture, 380, 180), colour_at(before.picture, 250, 120));
}

TEST_F(AnimationExport, SpeedShortensEveryDelayAndTheShapeFollowsTheWidth) {
  const Animation gif = exported({"--speed", "4", "--width", "800"});
  EXPECT_EQ(gif.width, 800);
  // With pixels 35:48 in shape, 331 rows at width 640 stand 331 * 48 / 35 = 453.9 high; scaled by
  // 800 / 640 that is 567.4, rounded to 567.
  EXPECT_EQ(gif.height, 567);
  EXPECT_NEAR(gif.duration_cs() - kHeld_cs, replay().duration_s * 100 / 4,
              static_cast<double>(gif.frames.size()));
  for (const Frame& frame : gif.frames) EXPECT_GE(frame.delay_cs, 2);
}

TEST_F(AnimationExport, AtTheSlowestSpeedALongStillPictureKeepsItsTimeAndThePixelsTheirShape) {
  // Ten big circles drawn over one another: the picture stays the same for about half a minute,
  // which at the slowest speed is longer than one frame's delay can hold.
  std::string circles = " 10 , 2 , 320 , 170 , 14 , 0 \r\n";
  for (int i = 0; i < 10; ++i) circles += "0,42,";
  circles += "0,0,<END>\r\n";
  rig.put("circles.dwg", circles);
  // Half a minute at speed 0.01 becomes about 3000 s, or 300000 hundredths, while a GIF delay is
  // 16 bits and ends at 65535. The still picture therefore needs several frames, whose delays must
  // add up.
  const auto run = rig.run({"export", "circles.dwg", "circles.gif", "--speed", "0.01", "--pixels"});
  ASSERT_EQ(run.status, 0) << run.output;
  const Animation gif = read_gif(rig.path("circles.gif"));
  EXPECT_NEAR(gif.duration_cs() - kHeld_cs, replay_headless(circles).duration_s * 100 / 0.01,
              static_cast<double>(gif.frames.size()));
  const std::string bytes = test_support::run_command({"head", "-c", "13", rig.path("circles.gif")}).output;
  ASSERT_EQ(bytes.size(), 13u);
  // Byte 12 ends the 6-byte signature and 7-byte screen descriptor. GIF defines the ratio as (byte
  // + 15) / 64, so 35 / 48 * 64 - 15 = 31.7, rounded to 32.
  EXPECT_EQ(static_cast<unsigned char>(bytes[12]), 32) << "the pixel aspect byte for 35:48";
}

}  // namespace
}  // namespace export_test
