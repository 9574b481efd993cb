#include "platform/sdl/picture_scaler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/screen.h"
#include "platform/sdl/changed_areas.h"

namespace platform::sdl {
namespace {

using Frame = std::vector<std::uint8_t>;

// A screen whose pixel (x, y) has red x % 256, green y, blue x / 256 * 100 + 1: every pixel
// differs from its neighbours.
Frame pattern() {
  Frame rgba(static_cast<std::size_t>(kScreenWidth) * kScreenHeight * 4);
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * kScreenWidth + x) * 4];
      p[0] = static_cast<std::uint8_t>(x % 256);
      p[1] = static_cast<std::uint8_t>(y);
      p[2] = static_cast<std::uint8_t>(x / 256 * 100 + 1);
      p[3] = 255;
    }
  }
  return rgba;
}

std::uint32_t argb(const Frame& rgba, int x, int y) {
  const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * kScreenWidth + x) * 4];
  return 0xFF000000u | p[0] << 16 | p[1] << 8 | p[2];
}

std::vector<std::uint32_t> scale_whole(const PictureScaler& scaler, const Frame& screen) {
  std::vector<std::uint32_t> out(static_cast<std::size_t>(scaler.picture().width) * scaler.picture().height);
  scaler.scale(screen.data(), {0, 0, scaler.picture().width, scaler.picture().height}, out.data());
  return out;
}

TEST(PictureScaler, AtAWholeScaleRepeatsEachPixel) {
  const PictureScaler scaler({1280, 700});
  const Frame screen = pattern();
  const std::vector<std::uint32_t> out = scale_whole(scaler, screen);
  for (int y = 0; y < 700; ++y) {
    for (int x = 0; x < 1280; ++x) ASSERT_EQ(out[y * 1280 + x], argb(screen, x / 2, y / 2)) << x << "," << y;
  }
}

TEST(PictureScaler, GivesEveryRowTheSameHeightAndBlendsOnlyAtItsEdges) {
  // 972 rows for 350: 2.78 each. Each picture row is a screen row, or a blend of two neighbours at
  // their edge; no screen row is more than one blended row wide and every one shows unblended.
  const PictureScaler scaler({1296, 972});
  const Frame screen = pattern();
  const std::vector<std::uint32_t> out = scale_whole(scaler, screen);
  std::vector<int> pure_rows(kScreenHeight, 0);
  int blended_in_a_row = 0;
  for (int y = 0; y < 972; ++y) {
    const int green = (out[y * 1296] >> 8) & 0xFF;  // the screen row, or between two
    bool pure = false;
    for (int row = 0; row < kScreenHeight && !pure; ++row) {
      if (out[y * 1296] == argb(screen, 0, row)) {
        ++pure_rows[row];
        pure = true;
      }
    }
    blended_in_a_row = pure ? 0 : blended_in_a_row + 1;
    EXPECT_LE(blended_in_a_row, 1) << "row " << y << " green " << green;
  }
  for (int row = 0; row < kScreenHeight; ++row) {
    EXPECT_GE(pure_rows[row], 1) << row;
    EXPECT_LE(pure_rows[row], 3) << row;
  }
}

TEST(PictureScaler, RedrawsAChangeExactlyWithinWhatItCovers) {
  // Shows what a window keeps: the old picture, with only the covered part of a change scaled
  // again, must equal the new picture scaled whole.
  for (const Size size : {Size{1296, 972}, Size{1440, 1080}, Size{500, 375}}) {
    const PictureScaler scaler(size);
    const Frame before = pattern();
    Frame after = before;
    for (const auto [x, y] : {std::pair{0, 0}, {300, 170}, {639, 349}, {301, 170}}) {
      std::uint8_t* p = &after[(static_cast<std::size_t>(y) * kScreenWidth + x) * 4];
      p[0] = static_cast<std::uint8_t>(p[0] ^ 0xFF);
    }
    std::vector<std::uint32_t> kept = scale_whole(scaler, before);
    for (const Rect& area : changed_areas(before.data(), after.data())) {
      scaler.scale(after.data(), scaler.covering(area), kept.data());
    }
    EXPECT_EQ(kept, scale_whole(scaler, after)) << size.width << "x" << size.height;
  }
}

TEST(ChangedAreas, FindsEachChangedBandsColumns) {
  const Frame before = pattern();
  EXPECT_TRUE(changed_areas(before.data(), before.data()).empty());
  Frame after = before;
  const auto touch = [&](int x, int y) { after[(static_cast<std::size_t>(y) * kScreenWidth + x) * 4 + 1] ^= 1; };
  touch(10, 15);   // band 14..27
  touch(200, 20);
  touch(639, 349); // the last band, 336..349
  const std::vector<Rect> areas = changed_areas(before.data(), after.data());
  ASSERT_EQ(areas.size(), 2u);
  EXPECT_EQ(areas[0], (Rect{10, 15, 191, 6}));
  EXPECT_EQ(areas[1], (Rect{639, 349, 1, 1}));
}

}  // namespace
}  // namespace platform::sdl
