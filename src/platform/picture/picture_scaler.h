#pragma once
// Scales the 640x350 screen to the picture's size in the window: each screen pixel repeated a
// whole number of times across and down (every row the same height), then smoothly (bilinearly)
// scaled to the final size, so only the edges between screen pixels are blended.
//
// Any rectangle of the picture can be scaled on its own with exactly the result the whole picture
// would have there, so only what changed on the screen is scaled again.
#include <cstdint>
#include <vector>

#include "platform/picture/picture_geometry.h"
#include "platform/screen/screen.h"

namespace platform::picture {

class PictureScaler {
 public:
  // picture: the picture's size. source_rows: how many screen rows, from the top, it shows (all
  // by default; fewer for a picture of the drawing area alone).
  explicit PictureScaler(Size picture, int source_rows = kScreenHeight);

  // For one picture pixel along an axis: the two screen pixels it blends and the weight of the
  // second, out of 256.
  struct Sample {
    int first = 0;
    int second = 0;
    int weight = 0;
  };

  Size picture() const { return picture_; }
  const std::vector<Sample>& across() const { return across_; }
  const std::vector<Sample>& down() const { return down_; }

  // The colour `weight`/256 of the way from a to b (0xAARRGGBB, opaque), as the picture blends.
  static std::uint32_t blend(std::uint32_t a, std::uint32_t b, int weight);

  // The rectangle of the picture whose pixels depend on the screen pixels in `screen_area`.
  Rect covering(const Rect& screen_area) const;

  // Scales `area` of the picture from the screen (RGBA bytes, 640 wide) into `out`, a whole
  // picture-sized buffer of 0xAARRGGBB pixels.
  void scale(const std::uint8_t* screen_rgba, const Rect& area, std::uint32_t* out) const;

 private:
  // For one screen pixel along an axis: the output pixels that use it.
  struct Span {
    int from = 0;
    int to = -1;
  };
  static std::vector<Sample> samples(int output, int input);
  static std::vector<Span> spans(const std::vector<Sample>& samples, int input);

  Size picture_;
  int source_rows_;
  std::vector<Sample> across_, down_;
  std::vector<Span> columns_, rows_;
};

}  // namespace platform::picture
