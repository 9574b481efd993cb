/*
 * Resamples the screen to a fixed picture size through tables built once, at construction. For
 * each output column and row a table names two source pixels and a blend weight, and a second pair
 * of tables inverts this to tell which outputs use a source pixel. A caller with a changed screen
 * area can pass it to covering and hand the resulting rectangle to scale. Both work from the same
 * tables, so the rectangle takes in every pixel the change can affect.
 */
#include "platform/picture/picture_scaler.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/screen/screen.h"

namespace platform::picture {
namespace {

constexpr int kWeightOne = 256;

std::uint32_t pixel_at(const std::uint8_t* rgba, int x, int y) {
  const std::uint8_t* p = rgba + (static_cast<std::size_t>(y) * kScreenWidth + x) * 4;
  // The source's fourth byte is not read; the result is opaque whatever it holds.
  return 0xFF000000u | static_cast<std::uint32_t>(p[0]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[2];
}

}  // namespace

std::uint32_t PictureScaler::blend(std::uint32_t a, std::uint32_t b, int weight) {
  if (weight == 0 || a == b) return a;
  std::uint32_t mixed = 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    const int ca = static_cast<int>((a >> shift) & 0xFF);
    const int cb = static_cast<int>((b >> shift) & 0xFF);
    mixed |=
        static_cast<std::uint32_t>((ca * (kWeightOne - weight) + cb * weight + kWeightOne / 2) / kWeightOne)
        << shift;
  }
  return mixed;
}

// Members initialise in declaration order, so source_rows_ must stay declared before down_, and
// the sample tables before the spans built from them.
PictureScaler::PictureScaler(Size picture, int source_rows)
    : picture_(picture),
      source_rows_(std::clamp(source_rows, 1, kScreenHeight)),
      across_(samples(picture.width, kScreenWidth)),
      down_(samples(picture.height, source_rows_)),
      columns_(spans(across_, kScreenWidth)),
      rows_(spans(down_, source_rows_)) {}

std::vector<PictureScaler::Sample> PictureScaler::samples(int output, int input) {
  // The repeated screen is `input * repeat` texels long; each output pixel samples it bilinearly
  // at its centre, the texels at the ends clamped, as a graphics card's linear filter does.
  const int repeat = std::max(1, (output + input - 1) / input);
  const int texels = input * repeat;
  std::vector<Sample> result(static_cast<std::size_t>(std::max(output, 0)));
  for (int o = 0; o < output; ++o) {
    // With 960 outputs from 640 pixels, repeat is 2 and texels 1280. Output 1 lands at 1.5 * 1280
    // / 960 - 0.5 = 1.5, between texels 1 and 2, which belong to pixels 0 and 1, so its weight is
    // 128. Output 0 lies between two texels of pixel 0 and needs no blend.
    const double u = std::clamp((o + 0.5) * texels / output - 0.5, 0.0, texels - 1.0);
    const int t0 = static_cast<int>(u);
    const int t1 = std::min(t0 + 1, texels - 1);
    Sample& s = result[static_cast<std::size_t>(o)];
    s.first = t0 / repeat;
    s.second = t1 / repeat;
    s.weight = s.first == s.second ? 0 : static_cast<int>(std::lround((u - t0) * kWeightOne));
  }
  return result;
}

std::vector<PictureScaler::Span> PictureScaler::spans(const std::vector<Sample>& samples, int input) {
  // An empty span starts past the last output and ends at -1, so the first min and max replace
  // both ends. The second pixel of a sample counts even at weight 0, so a span can be slightly
  // wider than strictly needed.
  std::vector<Span> result(static_cast<std::size_t>(input), Span{static_cast<int>(samples.size()), -1});
  for (int o = 0; o < static_cast<int>(samples.size()); ++o) {
    for (const int used : {samples[o].first, samples[o].second}) {
      Span& span = result[static_cast<std::size_t>(used)];
      span.from = std::min(span.from, o);
      span.to = std::max(span.to, o);
    }
  }
  return result;
}

Rect PictureScaler::covering(const Rect& screen_area) const {
  const int x0 = std::clamp(screen_area.x, 0, kScreenWidth - 1);
  const int x1 = std::clamp(screen_area.x + screen_area.width - 1, 0, kScreenWidth - 1);
  // This must come before the clamping, which would otherwise move an area below the shown rows
  // onto the last of them.
  if (screen_area.y >= source_rows_) return {};
  const int y0 = std::clamp(screen_area.y, 0, source_rows_ - 1);
  const int y1 = std::clamp(screen_area.y + screen_area.height - 1, 0, source_rows_ - 1);
  // Spans grow with the screen pixel; one may be empty when the picture is smaller than the screen.
  int left = picture_.width, right = -1, top = picture_.height, bottom = -1;
  for (int x = x0; x <= x1; ++x) {
    left = std::min(left, columns_[static_cast<std::size_t>(x)].from);
    right = std::max(right, columns_[static_cast<std::size_t>(x)].to);
  }
  for (int y = y0; y <= y1; ++y) {
    top = std::min(top, rows_[static_cast<std::size_t>(y)].from);
    bottom = std::max(bottom, rows_[static_cast<std::size_t>(y)].to);
  }
  // Without an output pixel that uses the area, the starting values remain and the result is an
  // empty rectangle.
  if (right < left || bottom < top) return {};
  return {left, top, right - left + 1, bottom - top + 1};
}

// The area must lie within the picture, as it indexes the sample tables unchecked. Pixels of out
// beyond it are left alone.
void PictureScaler::scale(const std::uint8_t* screen_rgba, const Rect& area, std::uint32_t* out) const {
  // Each picture row blends at most two screen rows scaled across; going down, the rows come in
  // order, so each screen row is scaled across once and kept while it is needed.
  struct Line {
    int row = -1;
    std::vector<std::uint32_t> pixels;
  };
  std::array<Line, 2> lines{Line{-1, std::vector<std::uint32_t>(static_cast<std::size_t>(area.width))},
                            Line{-1, std::vector<std::uint32_t>(static_cast<std::size_t>(area.width))}};
  int next_slot = 0;
  // Returns screen row `row` scaled across, from a slot if it is there. Otherwise it overwrites a
  // slot, but not the one holding `keep`, the other row of the pair. That keeps the reference to
  // the upper line valid while the lower one is made, and going from rows 5 and 6 to 6 and 7 only
  // row 7 is scaled.
  const auto across = [&](int row, int keep) -> const std::vector<std::uint32_t>& {
    for (const Line& line : lines) {
      if (line.row == row) return line.pixels;
    }
    if (lines[static_cast<std::size_t>(next_slot)].row == keep) next_slot ^= 1;
    Line& line = lines[static_cast<std::size_t>(next_slot)];
    next_slot ^= 1;
    line.row = row;
    for (int ox = area.x; ox < area.x + area.width; ++ox) {
      const Sample& column = across_[static_cast<std::size_t>(ox)];
      line.pixels[static_cast<std::size_t>(ox - area.x)] = blend(
          pixel_at(screen_rgba, column.first, row), pixel_at(screen_rgba, column.second, row), column.weight);
    }
    return line.pixels;
  };
  for (int oy = area.y; oy < area.y + area.height; ++oy) {
    const Sample& row = down_[static_cast<std::size_t>(oy)];
    const std::vector<std::uint32_t>& upper = across(row.first, row.second);
    // Rows of out are a whole picture wide, while the lines start at area.x, hence the offset here
    // and the plain index below.
    std::uint32_t* target = out + static_cast<std::size_t>(oy) * picture_.width + area.x;
    if (row.weight == 0) {
      std::copy(upper.begin(), upper.end(), target);
      continue;
    }
    const std::vector<std::uint32_t>& lower = across(row.second, row.first);
    for (std::size_t i = 0; i < upper.size(); ++i) target[i] = blend(upper[i], lower[i], row.weight);
  }
}

}  // namespace platform::picture
