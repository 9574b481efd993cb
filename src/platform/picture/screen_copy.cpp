/*
 * Holds an RGBA copy of the screen beside the attributes it was made from, and reports what
 * changed between updates. Each update takes one of two paths: converting the whole frame and
 * comparing colours, or comparing attributes on the written rows and converting just the areas
 * that differ. Both paths leave the attributes, the colours and the change count in step, because
 * the next update compares against them.
 */
#include "platform/picture/screen_copy.h"

#include <algorithm>
#include <cstring>

#include "platform/picture/changed_areas.h"

namespace platform::picture {
namespace {
constexpr std::size_t kPixels = static_cast<std::size_t>(kScreenWidth) * kScreenHeight;
}  // namespace

ScreenCopy::ScreenCopy() : attributes_(kPixels), rgba_(kPixels * 4), next_rgba_(kPixels * 4) {}

ScreenCopy::Look ScreenCopy::look_of(const Screen& screen) {
  Look look;
  for (int attribute = 0; attribute < 16; ++attribute) {
    look.palette[static_cast<std::size_t>(attribute)] = screen.palette_entry(attribute);
  }
  look.cursor_visible = screen.cursor_visible();
  look.cursor_row = screen.cursor_row();
  look.cursor_column = screen.cursor_column();
  look.foreground = screen.text_foreground();
  return look;
}

std::vector<Rect> ScreenCopy::update(const Screen& screen) {
  const Look look = look_of(screen);
  // Hiding the cursor also changes the look, so the frame after a visible cursor is converted
  // whole once more, which replaces the pixels it was shown on.
  if (!started_ || look != look_ || look.cursor_visible) {
    const bool first = !started_;
    std::vector<Rect> areas = convert_whole(screen);
    look_ = look;
    started_ = true;
    seen_changes_ = screen.change_count();
    // The first comparison was against a buffer no caller had been given, so its areas are
    // replaced by the whole screen.
    if (first) return {Rect{0, 0, kScreenWidth, kScreenHeight}};
    return areas;
  }
  RowsToCompare written;
  for (int y = 0; y < kScreenHeight; ++y) {
    // The count must still be the one from the last update here; it moves on only after all rows
    // are tested.
    written[static_cast<std::size_t>(y)] = screen.row_change(y) > seen_changes_;
  }
  seen_changes_ = screen.change_count();
  std::vector<Rect> areas = changed_areas(attributes_.data(), screen.frame(), 1, written);
  for (const Rect& area : areas) convert(screen, area);
  return areas;
}

std::vector<Rect> ScreenCopy::convert_whole(const Screen& screen) {
  screen.to_rgba(next_rgba_.data());
  std::vector<Rect> areas = changed_areas(rgba_.data(), next_rgba_.data(), 4);
  // The old colours become the scratch buffer for the next whole conversion, so neither buffer is
  // allocated again.
  rgba_.swap(next_rgba_);
  std::memcpy(attributes_.data(), screen.frame(), kPixels);
  return areas;
}

// Uses the palette in look_, which on this path equals the screen's current one.
void ScreenCopy::convert(const Screen& screen, const Rect& area) {
  std::array<std::array<std::uint8_t, 4>, 16> colours{};
  for (std::size_t attribute = 0; attribute < colours.size(); ++attribute) {
    const Rgb rgb = Screen::colour_rgb(look_.palette[attribute]);
    colours[attribute] = {rgb.r, rgb.g, rgb.b, 255};
  }
  const std::uint8_t* frame = screen.frame();
  for (int y = area.y; y < area.y + area.height; ++y) {
    const std::size_t start = static_cast<std::size_t>(y) * kScreenWidth + area.x;
    for (std::size_t i = start; i < start + area.width; ++i) {
      std::memcpy(&rgba_[i * 4], colours[frame[i] & 15].data(), 4);
    }
    std::memcpy(&attributes_[start], frame + start, static_cast<std::size_t>(area.width));
  }
}

}  // namespace platform::picture
