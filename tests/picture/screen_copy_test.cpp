/*
 * Runs one long drawing session on a screen and, after each step, brings a single copy up to date.
 * The copy must then equal a fresh full conversion of the screen, and the areas it returned must
 * cover each pixel that differs from the conversion before the step. Screen, copy and previous
 * conversion carry over from step to step, so the order of the steps is part of the test.
 */
#include "platform/picture/screen_copy.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace platform::picture {
namespace {

using Frame = std::vector<std::uint8_t>;

Frame converted(const Screen& screen) {
  Frame rgba(static_cast<std::size_t>(kScreenWidth) * kScreenHeight * 4);
  screen.to_rgba(rgba.data());
  return rgba;
}

bool inside_any(const std::vector<Rect>& areas, int x, int y) {
  for (const Rect& area : areas) {
    if (area.contains(x, y)) return true;
  }
  return false;
}

struct Step {
  const char* what;
  std::function<void(Screen&)> change;
};

TEST(ScreenCopy, FollowsTheScreenAndReportsWhereItChanged) {
  Screen screen;
  screen.set_graphics_mode();
  // The cursor starts hidden, so that the later steps alone show, move and hide it.
  screen.locate(1, 1, false);
  ScreenCopy copy;
  // The first update has no earlier picture to compare with, so it reports the whole screen.
  ASSERT_EQ(copy.update(screen), (std::vector<Rect>{{0, 0, kScreenWidth, kScreenHeight}}));
  // The first step fills this and a much later one puts it back; both lambdas hold it by
  // reference, so it must outlive the steps.
  ScreenRows kept;
  const std::vector<Step> steps{
      {"the top rows copied", [&kept](Screen& s) { kept = s.copy_rows(12); }},
      {"a line", [](Screen& s) { s.line(10, 10, 200, 40, 12); }},
      {"a pixel in another band", [](Screen& s) { s.set_pixel(600, 340, 3); }},
      {"nothing", [](Screen&) {}},
      {"a palette change",
       [](Screen& s) {
         // Differs from the starting palette in the last entry alone, 9 instead of 63: colours can
         // change with nothing drawn.
         s.load_palette({0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 9});
       }},
      {"text",
       [](Screen& s) {
         s.locate(5, 10);
         s.print("DOODLUX");
       }},
      {"the text cursor shown", [](Screen& s) { s.locate(5, 20, true); }},
      {"drawing across the shown cursor", [](Screen& s) { s.line(150, 68, 170, 68, 4); }},
      {"the text cursor moved", [](Screen& s) { s.locate(7, 3); }},
      {"the text cursor hidden", [](Screen& s) { s.locate(7, 3, false); }},
      {"a fill", [](Screen& s) { s.fill(320, 200, 9, 15); }},
      {"a box and a circle",
       [](Screen& s) {
         s.box(20, 250, 90, 330, 5);
         s.circle(500, 100, 40, 14);
       }},
      {"an image put by exclusive-or",
       [](Screen& s) { s.put_image_xor(400, 300, s.get_image(0, 0, 60, 30)); }},
      {"part of the viewport cleared",
       [](Screen& s) {
         s.set_viewport(100, 20, 300, 200);
         s.clear();
         s.reset_viewport();
       }},
      {"the top rows put back", [&kept](Screen& s) { s.restore_rows(kept); }},
      {"the palette as it started",
       [](Screen& s) {
         s.load_palette({0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63});
       }},
      {"graphics mode again",
       [](Screen& s) {
         s.set_graphics_mode();
         s.locate(7, 3, false);  // the cursor where it was
       }},
      {"a pixel after the mode", [](Screen& s) { s.set_pixel(5, 5, 2); }},
  };
  Frame before = converted(screen);
  for (const Step& step : steps) {
    step.change(screen);
    const std::vector<Rect> areas = copy.update(screen);
    const Frame after = converted(screen);
    ASSERT_EQ(Frame(copy.rgba(), copy.rgba() + after.size()), after) << step.what;
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        const std::size_t at = (static_cast<std::size_t>(y) * kScreenWidth + x) * 4;
        // The check goes one way: a changed pixel must be reported, but an area may also cover
        // pixels that stayed the same.
        if (std::equal(&before[at], &before[at] + 4, &after[at])) continue;
        ASSERT_TRUE(inside_any(areas, x, y)) << step.what << ": (" << x << "," << y << ") changed unreported";
      }
    }
    // Without this, a copy that reported the whole screen every time would pass.
    if (std::string(step.what) == "nothing") {
      EXPECT_TRUE(areas.empty());
    }
    before = after;
  }
}

}  // namespace
}  // namespace platform::picture
