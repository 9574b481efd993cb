/*
 * Resets, clips and clears the display. The constructor and both mode setters share one reset, so
 * the modes start out differing only in mode and foreground. Writers stamp the rows they touch
 * with the next change count and then raise the count, which lets a host find the changed rows.
 */
#include "platform/screen/screen.h"

#include <algorithm>
#include <cstring>

#include "platform/errors.h"

namespace platform {

namespace {

constexpr std::array<std::uint8_t, 16> kDefaultPalette = {0,  1,  2,  3,  4,  5,  20, 7,
                                                          56, 57, 58, 59, 60, 61, 62, 63};

}  // namespace

Screen::Screen() : frame_(static_cast<std::size_t>(kScreenWidth) * kScreenHeight, 0) {
  enter_mode(ScreenMode::Text, 7);
}

void Screen::set_palette_control(bool available) { palette_control_ = available; }

void Screen::set_graphics_available(bool available) { graphics_available_ = available; }

void Screen::enter_mode(ScreenMode mode, int foreground) {
  mode_ = mode;
  std::fill(frame_.begin(), frame_.end(), std::uint8_t{0});
  // The fill above bypasses row(), so the rows are stamped here, before mark_changed() raises the
  // count to the stamped value.
  touch_all_rows();
  chars_.fill(' ');
  palette_ = kDefaultPalette;
  foreground_ = static_cast<std::uint8_t>(foreground);
  text_background_ = 0;
  viewport_ = Rect{};
  cursor_row_ = 1;
  cursor_column_ = 1;
  cursor_visible_ = true;
  mark_changed();
}

void Screen::set_text_mode() { enter_mode(ScreenMode::Text, 7); }

void Screen::set_graphics_mode() {
  if (!graphics_available_) throw DisplayError("the display has no 640x350 graphics mode");
  enter_mode(ScreenMode::Graphics, 15);
}

ScreenMode Screen::mode() const { return mode_; }

void Screen::set_viewport(int x1, int y1, int x2, int y2) {
  // A viewport wholly off screen becomes empty: x 700 to 800 gives left 700 and right 639, which
  // in_viewport() never accepts.
  viewport_.left = std::max(std::min(x1, x2), 0);
  viewport_.right = std::min(std::max(x1, x2), kScreenWidth - 1);
  viewport_.top = std::max(std::min(y1, y2), 0);
  viewport_.bottom = std::min(std::max(y1, y2), kScreenHeight - 1);
}

void Screen::reset_viewport() { viewport_ = Rect{}; }

void Screen::clear() {
  const Rect& v = viewport_;
  // An empty viewport could give a negative width, which is huge as a size_t.
  if (v.left > v.right || v.top > v.bottom) return;
  const std::size_t width = static_cast<std::size_t>(v.right - v.left + 1);
  for (int y = v.top; y <= v.bottom; ++y) std::memset(row(y) + v.left, 0, width);
  // Cells cleared only in part are blanked too: x 10 to 20 covers cells 1 to 2, counted from 0.
  for (int cell_row = v.top / kCellHeight; cell_row <= v.bottom / kCellHeight; ++cell_row) {
    char* cells = chars_.data() + cell_row * kTextColumns;
    std::fill(cells + v.left / kCellWidth, cells + v.right / kCellWidth + 1, ' ');
  }
  mark_changed();
}

void Screen::set_pixel(int x, int y, int attribute) {
  if (plot(x, y, static_cast<std::uint8_t>(attribute & 15))) mark_changed();
}

// The const row() is chosen here, so reading does not stamp the row.
int Screen::pixel(int x, int y) const { return in_viewport(x, y) ? row(y)[x] : -1; }

const std::uint8_t* Screen::frame() const { return frame_.data(); }

std::uint64_t Screen::change_count() const { return changes_; }

}  // namespace platform
