#pragma once
// The display: one 640x350 frame of attributes shown through a 16-entry palette of colour
// numbers, an 80x25 text grid of 8x14 cells over it, and the raster operations.
//
// Coordinates are pixels, origin top left, x to the right, y downwards. Text positions are rows
// 1..25 and columns 1..80. An attribute outside 0..15 given to any operation uses its low four
// bits, as a four-plane display would. Coordinates far outside the screen are clipped, never an
// error.
//
// Both modes use the same frame: the 80x25 text mode paints each character cell in its own
// foreground and background attribute; the graphics mode paints glyphs in the foreground
// attribute over attribute 0, and its "background colour" is the colour number of palette entry 0.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 350;
inline constexpr int kTextColumns = 80;
inline constexpr int kTextRows = 25;
inline constexpr int kCellWidth = 8;
inline constexpr int kCellHeight = 14;

enum class ScreenMode { Text, Graphics };

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The top text rows of the screen, pixels and characters, as copy_rows took them: two pixels a
// byte, so that a program can keep many earlier pictures.
struct ScreenRows {
  int text_rows = 0;
  std::vector<std::uint8_t> pixel_pairs;
  std::string chars;
};

// A rectangle of attributes copied from the screen.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // row-major, width * height
};

class Screen {
 public:
  // Starts in text mode, cleared, default palette, colours 7 on 0, cursor at (1,1) visible.
  Screen();

  // --- capabilities (set by the host before the program runs) ---
  // A display without palette control refuses every load_palette; one without the graphics
  // adapter throws DisplayError from set_graphics_mode. Both are present by default.
  void set_palette_control(bool available);
  void set_graphics_available(bool available);

  // --- modes ---
  // 80x25 text: clears to attribute 0, resets the palette to the default (0,1,2,3,4,5,20,7,
  // 56..63), colours 7 on 0, viewport off, cursor (1,1) visible.
  void set_text_mode();
  // 640x350 16 attributes: as above but colours 15 on 0. Throws DisplayError when unavailable,
  // leaving the screen as it was.
  void set_graphics_mode();
  ScreenMode mode() const;

  // --- palette ---
  // Loads entries 0..15 from values; -1 keeps an entry. Refused as a whole (returns false, nothing
  // changes) when any value lies outside -1..63 or the display has no palette control.
  bool load_palette(const std::array<int, 16>& values);
  // The colour number 0..63 currently shown for an attribute (low four bits used).
  int palette_entry(int attribute) const;
  // A colour number 0..63 on a 0..255 scale: bits 0,1,2 add blue, green, red at 170; bits 3,4,5
  // add blue, green, red at 85. Only the low six bits are used.
  static Rgb colour_rgb(int colour_number);
  // Converts the whole frame through the palette into kScreenWidth*kScreenHeight RGBA pixels
  // (bytes R, G, B, 255 in memory order), including the text cursor when it is visible.
  void to_rgba(std::uint8_t* out) const;
  // The top `rows` rows of the same picture before the palette: kScreenWidth attributes (0..15) a
  // row, the text cursor included when it is visible.
  void to_attributes(std::uint8_t* out, int rows) const;

  // --- text grid ---
  // Foreground attribute and background, each optional. In text mode the background is an
  // attribute for the cells written next; in graphics mode it is a colour number put into palette
  // entry 0 at once. A background colour number outside 0..63 is refused (returns false, nothing
  // changes, not even the foreground).
  bool set_text_colours(std::optional<int> foreground, std::optional<int> background);
  int text_foreground() const;
  // Moves the cursor; row and column are clamped to 1..25 and 1..80. visible, when given, shows or
  // hides it.
  void locate(int row, int column, std::optional<bool> visible = std::nullopt);
  int cursor_row() const;
  int cursor_column() const;
  bool cursor_visible() const;
  // Writes text at the cursor, one byte a character. '\n' moves to column 1 of the next row (on
  // row 25 to column 1 of row 25: the screen never scrolls); '\r' is ignored. Each character paints
  // its cell and advances the cursor; a character written in column 80 leaves the cursor in
  // column 80, so the next one overwrites it (no wrap, no scroll).
  void print(std::string_view text);
  // The character map: what was last written in each cell; blank (' ') where nothing was written
  // since the cell was last cleared. Rows 1..25, columns 1..80; out of range gives ' '.
  char char_at(int row, int column) const;
  // One row of the character map as 80 characters.
  std::string text_row(int row) const;

  // --- graphics ---
  // Sets the viewport (corners inclusive, in any order, clipped to the screen). All drawing is
  // clipped to it. Text output is not clipped.
  void set_viewport(int x1, int y1, int x2, int y2);
  // No viewport: the whole screen.
  void reset_viewport();
  // Clears to attribute 0: only the viewport while one is set, else the whole screen. Character
  // map cells that touch the cleared area become blank.
  void clear();
  // Sets one pixel (clipped).
  void set_pixel(int x, int y, int attribute);
  // The attribute of a pixel, or -1 outside the viewport.
  int pixel(int x, int y) const;
  // A one-pixel line between two points, both ends included (Bresenham; the same pixels every run
  // and the same whichever end is given first).
  void line(int x1, int y1, int x2, int y2, int attribute);
  // The outline of the rectangle with these corners.
  void box(int x1, int y1, int x2, int y2, int attribute);
  // An ellipse outline centred at (cx, cy): radius r across and r*187/256 (rounded) down,
  // midpoint algorithm. r < 0 draws nothing; r == 0 sets the centre pixel.
  void circle(int cx, int cy, int r, int attribute);
  // Flood fill from (x, y) with `attribute`, spreading to the 4-connected pixels inside the
  // viewport whose attribute is not `border`. Nothing when (x, y) is outside the viewport or is
  // itself of the border attribute.
  void fill(int x, int y, int attribute, int border);
  // Copies the rectangle with corners (x1,y1)-(x2,y2) inclusive, in any order; pixels outside the
  // screen read 0. A rectangle wider or taller than the screen is refused: an empty image.
  Image get_image(int x1, int y1, int x2, int y2) const;
  // Draws an image with its top left at (x, y) by exclusive-or, clipped to the viewport. Drawing
  // it twice at the same place restores the picture. An image whose pixels do not number
  // width * height draws nothing.
  void put_image_xor(int x, int y, const Image& image);
  // Copies text rows 1..text_rows (clamped to 0..25): every pixel of their cells and the character
  // map, whatever the viewport. Nothing else (palette, colours, cursor) is part of the copy.
  ScreenRows copy_rows(int text_rows) const;
  // Puts back what copy_rows took, as it was, and counts as a change.
  void restore_rows(const ScreenRows& rows);

  // --- for hosts ---
  // The raw frame of attributes, kScreenWidth * kScreenHeight, row-major.
  const std::uint8_t* frame() const;
  // Grows by at least one whenever anything visible changes (pixels, palette, cursor).
  std::uint64_t change_count() const;
  // A change count beyond which row y's pixels have not been written: a host that looked at the
  // frame when change_count() was C need look again only at rows with row_change(y) > C.
  std::uint64_t row_change(int y) const { return row_changes_[static_cast<std::size_t>(y)]; }

 private:
  // Corners inclusive; empty when left > right or top > bottom.
  struct Rect {
    int left = 0, top = 0, right = kScreenWidth - 1, bottom = kScreenHeight - 1;
  };
  // A row of the fill still to explore: columns x1..x2 of row y, reached from row y - dy.
  struct FillSeed {
    int y, x1, x2, dy;
  };
  // A run of pixels the fill has taken.
  struct FillSpan {
    int y, x1, x2;
  };

  void enter_mode(ScreenMode mode, int foreground);
  void mark_changed() { ++changes_; }
  bool in_viewport(long long x, long long y) const {
    return x >= viewport_.left && x <= viewport_.right && y >= viewport_.top && y <= viewport_.bottom;
  }
  // Every write to the frame comes through here (or touch_all_rows), counted for row_change.
  std::uint8_t* row(int y) {
    row_changes_[static_cast<std::size_t>(y)] = changes_ + 1;
    return frame_.data() + static_cast<std::size_t>(y) * kScreenWidth;
  }
  void touch_all_rows() { row_changes_.fill(changes_ + 1); }
  const std::uint8_t* row(int y) const { return frame_.data() + static_cast<std::size_t>(y) * kScreenWidth; }
  // Sets a pixel when it lies in the viewport; says whether it did. Leaves the change count alone.
  bool plot(long long x, long long y, std::uint8_t attribute) {
    if (!in_viewport(x, y)) return false;
    row(static_cast<int>(y))[x] = attribute;
    return true;
  }
  void paint_cell(int row, int column, unsigned char character);
  // Calls paint(y, x) for each pixel of the text cursor when it is visible: an underline in the
  // last two pixel rows of its cell, in the text foreground. It is in the picture only, so the frame
  // (and every pixel read) is never touched by it.
  template <typename Paint>
  void paint_cursor(Paint paint) const {
    if (!cursor_visible_) return;
    const int left = (cursor_column_ - 1) * kCellWidth;
    for (int y = cursor_row_ * kCellHeight - 2; y < cursor_row_ * kCellHeight; ++y) {
      for (int x = left; x < left + kCellWidth; ++x) paint(y, x);
    }
  }
  void fill_row_runs(const FillSeed& seed, std::uint8_t edge);

  std::vector<std::uint8_t> frame_;
  std::array<std::uint64_t, kScreenHeight> row_changes_{};
  std::array<std::uint8_t, 16> palette_{};
  std::array<char, kTextColumns * kTextRows> chars_{};
  ScreenMode mode_ = ScreenMode::Text;
  bool palette_control_ = true;
  bool graphics_available_ = true;
  std::uint8_t foreground_ = 7;
  std::uint8_t text_background_ = 0;  // text mode only; graphics mode uses palette entry 0
  int cursor_row_ = 1;
  int cursor_column_ = 1;
  bool cursor_visible_ = true;
  Rect viewport_;
  std::uint64_t changes_ = 0;
  // Kept between fills so that a fill does not allocate once they have grown.
  std::vector<FillSeed> fill_seeds_;
  std::vector<FillSpan> fill_spans_;
};

}  // namespace platform
