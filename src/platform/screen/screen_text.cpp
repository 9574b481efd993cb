/*
 * Paints characters into the frame and keeps the cursor, the text colours and the character map.
 * print() hands each byte other than '\r' and '\n' to paint_cell(), which writes the map entry and
 * the pixels in the current colours. Positions count from 1, and locate() and print() keep them in
 * range, so paint_cell() indexes without checks.
 */
#include <algorithm>

#include "platform/screen/font.h"
#include "platform/screen/screen.h"

namespace platform {

static_assert(kGlyphRows == kCellHeight, "one glyph row per pixel row of a cell");

bool Screen::set_text_colours(std::optional<int> foreground, std::optional<int> background) {
  if (background && (*background < 0 || *background > 63)) return false;
  // Worked out before foreground_ is overwritten, since a visible cursor is drawn in that
  // attribute.
  const bool cursor_recoloured = foreground && cursor_visible_ && (*foreground & 15) != foreground_;
  if (foreground) foreground_ = static_cast<std::uint8_t>(*foreground & 15);
  if (background) {
    if (mode_ == ScreenMode::Graphics) {
      palette_[0] = static_cast<std::uint8_t>(*background);
      mark_changed();
    } else {
      // Nothing on screen changes until a cell is painted, so this is not counted.
      text_background_ = static_cast<std::uint8_t>(*background & 15);
    }
  }
  if (cursor_recoloured) mark_changed();
  return true;
}

int Screen::text_foreground() const { return foreground_; }

void Screen::locate(int row, int column, std::optional<bool> visible) {
  const int new_row = std::clamp(row, 1, kTextRows);
  const int new_column = std::clamp(column, 1, kTextColumns);
  const bool new_visible = visible.value_or(cursor_visible_);
  const bool moved = new_row != cursor_row_ || new_column != cursor_column_;
  // Compared with the old state before it is replaced; moving a hidden cursor changes nothing
  // visible.
  if (new_visible != cursor_visible_ || (moved && new_visible)) mark_changed();
  cursor_row_ = new_row;
  cursor_column_ = new_column;
  cursor_visible_ = new_visible;
}

int Screen::cursor_row() const { return cursor_row_; }

int Screen::cursor_column() const { return cursor_column_; }

bool Screen::cursor_visible() const { return cursor_visible_; }

void Screen::print(std::string_view text) {
  bool any = false;
  for (const char c : text) {
    if (c == '\r') continue;
    any = true;
    if (c == '\n') {
      cursor_column_ = 1;
      cursor_row_ = std::min(cursor_row_ + 1, kTextRows);
      continue;
    }
    // Unsigned, so that bytes above 127 do not become negative glyph indices.
    paint_cell(cursor_row_, cursor_column_, static_cast<unsigned char>(c));
    cursor_column_ = std::min(cursor_column_ + 1, kTextColumns);
  }
  // One count covers the whole string, matching the stamp its rows got; empty text or only '\r'
  // counts nothing.
  if (any) mark_changed();
}

void Screen::paint_cell(int cell_row, int cell_column, unsigned char character) {
  chars_[static_cast<std::size_t>((cell_row - 1) * kTextColumns + cell_column - 1)] =
      static_cast<char>(character);
  const std::uint8_t background = mode_ == ScreenMode::Graphics ? 0 : text_background_;
  const auto& glyph = kFontGlyphs[character];
  for (int y = 0; y < kCellHeight; ++y) {
    std::uint8_t* pixels = row((cell_row - 1) * kCellHeight + y) + (cell_column - 1) * kCellWidth;
    // The top bit is the leftmost pixel: a glyph row of 0x81 lights x 0 and 7 of the cell.
    for (int x = 0; x < kCellWidth; ++x) pixels[x] = (glyph[y] & (0x80 >> x)) != 0 ? foreground_ : background;
  }
}

char Screen::char_at(int row, int column) const {
  if (row < 1 || row > kTextRows || column < 1 || column > kTextColumns) return ' ';
  return chars_[static_cast<std::size_t>((row - 1) * kTextColumns + column - 1)];
}

std::string Screen::text_row(int row) const {
  if (row < 1 || row > kTextRows) return std::string(kTextColumns, ' ');
  return std::string(chars_.data() + (row - 1) * kTextColumns, kTextColumns);
}

}  // namespace platform
