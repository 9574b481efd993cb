#pragma once
// The monitor's picture of the screen (see still_picture.h), pixel for pixel, as indices into a
// palette of the colours it shows: what an 8-bit indexed file holds.
//
// It is made straight from the 16 colour indices when the scaling across only repeats pixels (a
// width that is a whole multiple of the screen's): each picture row is then one screen row, or a
// blend of two at one weight, repeated across, so its colours are the screen's and blends of pairs
// of them, and a row costs a table look-up a screen pixel. Each pair of colours that meets at the
// edge of a blended row brings a blend for every weight rows blend at (the 908 rows of the drawing
// area have nearly one weight a blended row, the 960 of the whole screen 32), so drawings of one
// colour fit a palette and drawings of many do not.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/picture/indexed_picture.h"
#include "platform/picture/picture_geometry.h"

namespace platform::picture {

class PalettedPicture {
 public:
  static constexpr std::size_t kMaxColours = 256;
  // Pairs of the 16 screen colours, as upper | lower << 4.
  static constexpr std::size_t kPairs = 256;

  // The picture of `exact` at monitor_size(its rows, width); empty when the scaling blends across or
  // the picture would show more than kMaxColours colours. Palette entries of `exact` that show the
  // same colour come out as one.
  static std::optional<PalettedPicture> make(IndexedImage exact, int width);

  Size size() const { return size_; }
  // Every colour the picture shows, each once.
  const std::vector<Rgb>& palette() const { return palette_; }

  // Row y, size().width palette indices, at `out`.
  void row(int y, std::uint8_t* out) const;
  // Whether row y shows the same as row y - 1, as most do when the picture is taller than the
  // screen: a writer can keep the row it has.
  bool repeats_row_above(int y) const { return y > 0 && rows_[y] == rows_[y - 1]; }

 private:
  // What a picture row shows: screen row `upper` blended with `lower` by the look-up table `table`.
  // Rows of equal keys are equal.
  struct RowKey {
    int upper = 0;
    int lower = 0;
    int table = 0;
    friend bool operator==(const RowKey&, const RowKey&) = default;
  };
  // From a pair of screen colours (upper | lower << 4) to the palette index of their blend.
  using Table = std::array<std::uint8_t, kPairs>;

  PalettedPicture() = default;

  Size size_;
  IndexedImage exact_;
  std::vector<Rgb> palette_;
  std::vector<RowKey> rows_;
  std::vector<Table> tables_;
  int repeat_ = 1;  // picture pixels across for each screen pixel
};

}  // namespace platform::picture
