// The animation writer's frames: timing, merging, changed rectangles and palettes.
#include "platform/image_files/gif_animation.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string_view>
#include <utility>

namespace platform::image_files {
namespace {

using picture::IndexedImage;

// Width and height differ, so swapping them would show in the frames' rectangles.
constexpr picture::Size kSize{8, 6};

// Index 0 everywhere except index 15 at the listed pixels. The last argument sets only the red
// part of colour 15, (15, 255, 255) by default, so two pictures can have the same indices and yet
// different palettes.
IndexedImage picture_with(std::initializer_list<std::pair<int, int>> white_pixels, int white = 15) {
  IndexedImage image{kSize, std::vector<std::uint8_t>(kSize.width * kSize.height, 0), {}};
  for (int i = 0; i < 16; ++i)
    image.palette[static_cast<std::size_t>(i)] = Rgb{0, 0, static_cast<std::uint8_t>(i * 16)};
  image.palette[15] = Rgb{static_cast<std::uint8_t>(white), 255, 255};
  for (const auto& [x, y] : white_pixels) image.indices[static_cast<std::size_t>(y * kSize.width + x)] = 15;
  return image;
}

struct ReadFrame {
  int left, top, width, height, delay_cs;
  bool local_colours;
};

std::vector<ReadFrame> frames_of(const std::string& bytes) {
  struct Source {
    const std::string* bytes;
    std::size_t at = 0;
  } source{&bytes};
  // giflib takes a plain function pointer, so the lambda captures nothing and finds its place in
  // the bytes through UserData. It hands out no more than what is left, so a stream cut short
  // gives a short read instead of running past the end.
  const auto read = [](GifFileType* gif, GifByteType* out, int length) {
    auto& from = *static_cast<Source*>(gif->UserData);
    const auto count = std::min<std::size_t>(static_cast<std::size_t>(length), from.bytes->size() - from.at);
    std::copy_n(from.bytes->data() + from.at, count, out);
    from.at += count;
    return static_cast<int>(count);
  };
  int error = 0;
  GifFileType* gif = DGifOpen(&source, read, &error);
  if (!gif || DGifSlurp(gif) != GIF_OK) throw std::runtime_error("no readable GIF");
  std::vector<ReadFrame> frames;
  for (int i = 0; i < gif->ImageCount; ++i) {
    GraphicsControlBlock control{};
    DGifSavedExtensionToGCB(gif, i, &control);
    const GifImageDesc& desc = gif->SavedImages[i].ImageDesc;
    frames.push_back(
        {desc.Left, desc.Top, desc.Width, desc.Height, control.DelayTime, desc.ColorMap != nullptr});
  }
  // This frees the saved images, which is why the frames hold copied numbers and no pointers into
  // them.
  DGifCloseFile(gif, &error);
  return frames;
}

// An animation and the bytes it has written so far.
struct Written {
  // The callback keeps a pointer to this object, so a Written has to stay where it was made.
  explicit Written(double pixel_aspect = 1)
      : animation(
            kSize, [this](std::string_view more) { bytes.append(more); }, pixel_aspect) {}
  std::vector<ReadFrame> finish(int end_cs) {
    animation.finish(end_cs);
    return frames_of(bytes);
  }
  // Has to stand before the animation: members are built in this order and destroyed in reverse,
  // so the callback finds a live string for as long as the writer exists.
  std::string bytes;
  GifAnimation animation;
};

TEST(GifAnimation, FramesHoldTheChangedRectangleUntilTheNextAndTheLastIsHeld) {
  Written written;
  GifAnimation& animation = written.animation;
  animation.add(0, picture_with({}));
  animation.add(10, picture_with({{2, 1}, {5, 3}}));
  const std::vector<ReadFrame> frames = written.finish(25);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0].width * frames[0].height, kSize.width * kSize.height);
  EXPECT_EQ(frames[0].delay_cs, 10);
  // The changed pixels are (2, 1) and (5, 3), so the rectangle starts at the first and is 5 - 2 +
  // 1 = 4 wide and 3 - 1 + 1 = 3 high.
  EXPECT_EQ(frames[1].left, 2);
  EXPECT_EQ(frames[1].top, 1);
  EXPECT_EQ(frames[1].width, 4);
  EXPECT_EQ(frames[1].height, 3);
  // Shown from 10 until the end at 25, which is 15, and then held.
  EXPECT_EQ(frames[1].delay_cs, 15 + GifAnimation::kLastFrameHold_cs);
}

TEST(GifAnimation, PicturesTooCloseTogetherAreMergedAndUnchangedOnesLengthenTheFrameBefore) {
  Written written;
  GifAnimation& animation = written.animation;
  animation.add(0, picture_with({}));
  animation.add(5, picture_with({{1, 1}}));
  // Two hundredths after the picture at 5. One added before this time is merged, as the one at 6
  // is; the one at 12 gets a frame of its own.
  EXPECT_EQ(animation.next_frame_cs(), 7);
  animation.add(6, picture_with({{1, 1}, {2, 2}}));  // within one hundredth: replaces the one at 5
  animation.add(9, picture_with({{1, 1}, {2, 2}}));  // nothing new
  animation.add(12, picture_with({{3, 3}}));
  const std::vector<ReadFrame> frames = written.finish(12);
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[0].delay_cs, 5);
  EXPECT_EQ(frames[1].delay_cs, 7) << "from 5 until the change at 12";
  EXPECT_EQ(frames[1].width, 2) << "both pixels of the merged picture";
  // The end falls on the frame's own start at 12, so only the hold remains.
  EXPECT_EQ(frames[2].delay_cs, GifAnimation::kLastFrameHold_cs);
  for (const ReadFrame& frame : frames) EXPECT_GE(frame.delay_cs, GifAnimation::kShortestDelay_cs);
}

TEST(GifAnimation, APaletteChangeRepaintsTheWholePictureInItsOwnColours) {
  Written written;
  GifAnimation& animation = written.animation;
  animation.add(0, picture_with({{1, 1}}));
  animation.add(4, picture_with({{1, 1}}, 128));  // the same pixels, another colour for white
  animation.add(8, picture_with({{1, 1}, {6, 4}}, 128));
  const std::vector<ReadFrame> frames = written.finish(8);
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_FALSE(frames[0].local_colours);
  EXPECT_TRUE(frames[1].local_colours);
  // No index has changed, so comparing pixels alone would find nothing to draw; the new palette is
  // what calls for the full picture.
  EXPECT_EQ(frames[1].width * frames[1].height, kSize.width * kSize.height);
  // The palette is the same as in the frame before but not the first picture's, so the frame still
  // carries its own colours, while its rectangle shrinks to the one new pixel at (6, 4).
  EXPECT_TRUE(frames[2].local_colours);
  EXPECT_EQ(frames[2].width * frames[2].height, 1);
}

TEST(GifAnimation, APictureShownLongerThanAFrameCanLastGoesOnInUnchangedFrames) {
  Written written;
  written.animation.add(0, picture_with({{1, 1}}));
  written.animation.add(150'000, picture_with({{3, 4}}));
  const std::vector<ReadFrame> frames = written.finish(150'010);
  // A GIF delay is a 16-bit number, at most 65535 hundredths, so 150000 takes three frames; the
  // fourth is the second picture.
  ASSERT_EQ(frames.size(), 4u);
  EXPECT_EQ(frames[0].delay_cs, GifAnimation::kLongestDelay_cs);
  EXPECT_EQ(frames[1].delay_cs, GifAnimation::kLongestDelay_cs);
  EXPECT_EQ(frames[2].delay_cs, 150'000 - 2 * GifAnimation::kLongestDelay_cs);
  EXPECT_EQ(frames[1].width * frames[1].height, 1) << "changing nothing";
  EXPECT_EQ(frames[3].delay_cs, 10 + GifAnimation::kLastFrameHold_cs);
}

TEST(GifAnimation, RecordsThePixelsShapeInTheAspectByte) {
  // The byte N stands for (N + 15) / 64: 32 is the nearest to a pixel 35 wide and 48 high.
  constexpr std::size_t kAspectAt = 12;  // after the signature, the size, the flags, the background
  // For the first, 35 / 48 * 64 - 15 = 31.67, which rounds to 32. Square pixels get 0, the
  // format's value for no aspect given, and not the 49 that the formula would yield.
  for (const auto& [aspect, byte] : {std::pair{35.0 / 48, 32}, std::pair{1.0, 0}}) {
    Written written(aspect);
    written.animation.add(0, picture_with({}));
    written.finish(10);
    ASSERT_GT(written.bytes.size(), kAspectAt);
    EXPECT_EQ(static_cast<unsigned char>(written.bytes[kAspectAt]), byte) << aspect;
  }
}

TEST(GifAnimation, RefusesPicturesOfAnotherSizeAndAnAnimationWithoutPictures) {
  Written written;
  GifAnimation& animation = written.animation;
  EXPECT_THROW(animation.finish(0), std::logic_error);
  // The 16 indices do fit 4 by 4, so the picture is consistent in itself and is refused for
  // differing from 8 by 6.
  EXPECT_THROW(animation.add(0, IndexedImage{{4, 4}, std::vector<std::uint8_t>(16), {}}),
               std::invalid_argument);
}

}  // namespace
}  // namespace platform::image_files
