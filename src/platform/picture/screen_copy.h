#pragma once
// The screen as the window shows it, in RGBA, kept up to date cheaply.
//
// Most frames change a few pixels of the drawing (a blinking cursor, a line): those are found by
// comparing the screen's attributes, on the rows written since the last update, and converted
// through the palette on their own. A change of
// the palette or of the text cursor, or a visible text cursor, takes the screen's own conversion
// of the whole frame.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/picture/picture_geometry.h"
#include "platform/screen/screen.h"

namespace platform::picture {

class ScreenCopy {
 public:
  ScreenCopy();

  // Brings the copy up to date with the screen. Returns the areas that changed since the last
  // update: the whole screen at the first.
  std::vector<Rect> update(const Screen& screen);

  // 640x350 pixels, bytes R, G, B, 255.
  const std::uint8_t* rgba() const { return rgba_.data(); }

 private:
  // What, besides the attributes, decides the colour of every pixel.
  struct Look {
    std::array<int, 16> palette{};
    bool cursor_visible = false;
    int cursor_row = 0;
    int cursor_column = 0;
    int foreground = 0;
    friend bool operator==(const Look&, const Look&) = default;
  };
  static Look look_of(const Screen& screen);
  std::vector<Rect> convert_whole(const Screen& screen);
  void convert(const Screen& screen, const Rect& area);

  bool started_ = false;
  std::uint64_t seen_changes_ = 0;  // the screen's change count at the last update
  Look look_;
  std::vector<std::uint8_t> attributes_;
  std::vector<std::uint8_t> rgba_;
  std::vector<std::uint8_t> next_rgba_;
};

}  // namespace platform::picture
