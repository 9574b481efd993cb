#pragma once
// Where the 640x350 screen goes in a window. The screen was shown on a 4:3 monitor, so its pixels
// are taller than wide; the picture keeps that 4:3 shape and is letterboxed in any window shape.
namespace platform::picture {

struct Size {
  int width = 0;
  int height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
  bool contains(double px, double py) const {
    return px >= x && py >= y && px < x + width && py < y + height;
  }
};

// The share of the desktop's usable area the first window may take, leaving room for the
// window's frame and the desktop's panels.
inline constexpr double kComfortableShare = 0.9;

// The largest 4:3 size, in whole steps of 4x3, within the comfortable share of the usable area;
// never below 4x3.
Size default_window_size(Size usable);

// The largest 4:3 rectangle centred in an output of this size (the rest is black bars).
Rect picture_rect(Size output);

// How many output pixels each screen pixel is repeated across and down before the picture is
// smoothly scaled to its final size: the smallest whole factors that reach the picture's size, so
// every screen row gets the same height and the final smoothing only touches row edges.
Size prescale_factors(Rect picture);

}  // namespace platform::picture
