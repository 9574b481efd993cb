#include "platform/picture/picture_scaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/picture/changed_areas.h"
#include "platform/screen/screen.h"

namespace platform::picture {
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

TEST(PictureScaler, GivesEveryRowTheSameHeight) {
  // 350 screen rows on 972 picture rows: each screen row alone in white must add up to 2.78
  // picture rows of white (blends counted by their share), not 2 for some and 3 for others.
  const PictureScaler scaler({1296, 972});
  Frame screen(static_cast<std::size_t>(kScreenWidth) * kScreenHeight * 4, 0);
  std::vector<std::uint32_t> out(1296 * 972);
  for (int row = 0; row < kScreenHeight; ++row) {
    const auto line = screen.begin() + static_cast<std::ptrdiff_t>(row) * kScreenWidth * 4;
    std::fill_n(line, kScreenWidth * 4, 255);
    scaler.scale(screen.data(), {0, 0, 1, 972}, out.data());
    std::fill_n(line, kScreenWidth * 4, 0);
    double height = 0;
    for (int y = 0; y < 972; ++y) height += (out[static_cast<std::size_t>(y) * 1296] & 0xFF) / 255.0;
    ASSERT_NEAR(height, 972.0 / kScreenHeight, 0.1) << "screen row " << row;
  }
}

TEST(PictureScaler, BlendsOnlyAtTheEdgesBetweenRows) {
  // Screen rows alternately black and white: between two unblended picture rows there is at
  // most one blended row.
  Frame screen(static_cast<std::size_t>(kScreenWidth) * kScreenHeight * 4, 255);
  for (int y = 0; y < kScreenHeight; y += 2) {
    std::fill_n(screen.begin() + static_cast<std::ptrdiff_t>(y) * kScreenWidth * 4, kScreenWidth * 4, 0);
  }
  const PictureScaler scaler({1296, 972});
  const std::vector<std::uint32_t> out = scale_whole(scaler, screen);
  int blended_in_a_row = 0;
  for (int y = 0; y < 972; ++y) {
    const std::uint32_t colour = out[static_cast<std::size_t>(y) * 1296];
    blended_in_a_row = colour == 0xFF000000u || colour == 0xFFFFFFFFu ? 0 : blended_in_a_row + 1;
    ASSERT_LE(blended_in_a_row, 1) << "picture row " << y;
  }
}

TEST(PictureScaler, RedrawsAChangeExactlyWithinWhatItCovers) {
  // Shows what a window keeps: the old picture, with only the covered part of a change scaled
  // again, must equal the new picture scaled whole.
  for (const Size size : {Size{1296, 972}, Size{1440, 1080}, Size{500, 375}}) {
    const PictureScaler scaler(size);
    const Frame before = pattern();
    Frame after = before;
    for (const auto& [x, y] : {std::pair{0, 0}, {300, 170}, {639, 349}, {301, 170}}) {
      std::uint8_t* p = &after[(static_cast<std::size_t>(y) * kScreenWidth + x) * 4];
      p[0] = static_cast<std::uint8_t>(p[0] ^ 0xFF);
    }
    std::vector<std::uint32_t> kept = scale_whole(scaler, before);
    for (const Rect& area : changed_areas(before.data(), after.data(), 4)) {
      scaler.scale(after.data(), scaler.covering(area), kept.data());
    }
    EXPECT_EQ(kept, scale_whole(scaler, after)) << size.width << "x" << size.height;
  }
}

TEST(ChangedAreas, FindsEachChangedBandsColumns) {
  const Frame before = pattern();
  EXPECT_TRUE(changed_areas(before.data(), before.data(), 4).empty());
  Frame after = before;
  const auto touch = [&](int x, int y) {
    after[(static_cast<std::size_t>(y) * kScreenWidth + x) * 4 + 1] ^= 1;
  };
  touch(10, 15);  // band 14..27
  touch(200, 20);
  touch(639, 349);  // the last band, 336..349
  const std::vector<Rect> areas = changed_areas(before.data(), after.data(), 4);
  ASSERT_EQ(areas.size(), 2u);
  EXPECT_EQ(areas[0], (Rect{10, 15, 191, 6}));
  EXPECT_EQ(areas[1], (Rect{639, 349, 1, 1}));
  RowsToCompare rows;
  rows.set().reset(349);
  EXPECT_EQ(changed_areas(before.data(), after.data(), 4, rows), (std::vector<Rect>{{10, 15, 191, 6}}));
}

}  // namespace
}  // namespace platform::picture
