/*
 * Scales the RGBA screen to the picture's size by bilinear mixing with integer weights. The
 * constructor works out once which two screen pixels each output column and row mixes, then
 * inverts those tables into spans, so the samples must be built before the spans. covering uses
 * the spans to find the part of the picture that a screen area affects, and scale uses the samples
 * to redraw just such a part.
 */
#include "platform/sdl/picture_scaler.h"

#include <algorithm>
#include <cmath>

#include "platform/screen.h"

namespace platform::sdl {
namespace {

constexpr int kWeightOne = 256;

// Packs the bytes as 0xFFRRGGBB. The source's fourth byte is ignored and the result is opaque.
std::uint32_t pixel_at(const std::uint8_t* rgba, int x, int y) {
  const std::uint8_t* p = rgba + (static_cast<std::size_t>(y) * kScreenWidth + x) * 4;
  return 0xFF000000u | static_cast<std::uint32_t>(p[0]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[2];
}

std::uint32_t blend(std::uint32_t a, std::uint32_t b, int weight) {
  if (weight == 0 || a == b) return a;
  std::uint32_t mixed = 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    const int ca = static_cast<int>((a >> shift) & 0xFF);
    const int cb = static_cast<int>((b >> shift) & 0xFF);
    // Half of kWeightOne is added to round to nearest: 0 and 255 at weight 64 give (16320 + 128) /
    // 256 = 64, where plain division gives 63.
    mixed |= static_cast<std::uint32_t>((ca * (kWeightOne - weight) + cb * weight + kWeightOne / 2) / kWeightOne) << shift;
  }
  return mixed;
}

}  // namespace

PictureScaler::PictureScaler(Size picture)
    : picture_(picture),
      across_(samples(picture.width, kScreenWidth)),
      down_(samples(picture.height, kScreenHeight)),
      columns_(spans(across_, kScreenWidth)),
      rows_(spans(down_, kScreenHeight)) {}

std::vector<PictureScaler::Sample> PictureScaler::samples(int output, int input) {
  // The repeated screen is `input * repeat` texels long; each output pixel samples it bilinearly
  // at its centre, the texels at the ends clamped, as a graphics card's linear filter does.
  const int repeat = std::max(1, (output + input - 1) / input);
  // For 500 output pixels from 200 screen pixels, repeat is 3 and texels is 600. Output pixel 2
  // then has u = 2.5 and mixes texels 2 and 3, which are screen pixels 0 and 1, at weight 128.
  // Pixels 1 and 3 each fall within one screen pixel and stay sharp.
  const int texels = input * repeat;
  std::vector<Sample> result(static_cast<std::size_t>(std::max(output, 0)));
  for (int o = 0; o < output; ++o) {
    const double u = std::clamp((o + 0.5) * texels / output - 0.5, 0.0, texels - 1.0);
    const int t0 = static_cast<int>(u);
    const int t1 = std::min(t0 + 1, texels - 1);
    Sample& s = result[static_cast<std::size_t>(o)];
    s.first = t0 / repeat;
    s.second = t1 / repeat;
    // Two texels of the same screen pixel need no mixing; weight 0 lets blend return early and
    // scale skip the lower row.
    s.weight = s.first == s.second ? 0 : static_cast<int>(std::lround((u - t0) * kWeightOne));
  }
  return result;
}

std::vector<PictureScaler::Span> PictureScaler::spans(const std::vector<Sample>& samples, int input) {
  // Each span starts empty, from past the end and to at -1, so the first use sets both ends and an
  // unused screen pixel leaves the minimum and maximum in covering alone.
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
  // Both corners are inclusive and are clamped because they index the span tables.
  const int x0 = std::clamp(screen_area.x, 0, kScreenWidth - 1);
  const int x1 = std::clamp(screen_area.x + screen_area.width - 1, 0, kScreenWidth - 1);
  const int y0 = std::clamp(screen_area.y, 0, kScreenHeight - 1);
  const int y1 = std::clamp(screen_area.y + screen_area.height - 1, 0, kScreenHeight - 1);
  // Spans grow with the screen pixel; one may be empty when the picture is smaller than the screen.
  int left = picture_.width, right = -1, top = picture_.height, bottom = -1;
  // All spans are scanned, not just the outer two, since an outer one may be the empty one.
  for (int x = x0; x <= x1; ++x) {
    left = std::min(left, columns_[static_cast<std::size_t>(x)].from);
    right = std::max(right, columns_[static_cast<std::size_t>(x)].to);
  }
  for (int y = y0; y <= y1; ++y) {
    top = std::min(top, rows_[static_cast<std::size_t>(y)].from);
    bottom = std::max(bottom, rows_[static_cast<std::size_t>(y)].to);
  }
  if (right < left || bottom < top) return {};
  return {left, top, right - left + 1, bottom - top + 1};
}

// The area must lie inside the picture, as nothing here checks it. out is the start of the whole
// picture, with lines of picture_.width pixels and no padding; pixels outside the area keep their
// values.
void PictureScaler::scale(const std::uint8_t* screen_rgba, const Rect& area, std::uint32_t* out) const {
  for (int oy = area.y; oy < area.y + area.height; ++oy) {
    const Sample& row = down_[static_cast<std::size_t>(oy)];
    std::uint32_t* line = out + static_cast<std::size_t>(oy) * picture_.width;
    for (int ox = area.x; ox < area.x + area.width; ++ox) {
      const Sample& column = across_[static_cast<std::size_t>(ox)];
      const std::uint32_t upper = blend(pixel_at(screen_rgba, column.first, row.first),
                                        pixel_at(screen_rgba, column.second, row.first), column.weight);
      // At row weight 0 the final blend returns upper, so the second row is not read.
      const std::uint32_t lower = row.weight == 0 ? upper
                                                  : blend(pixel_at(screen_rgba, column.first, row.second),
                                                          pixel_at(screen_rgba, column.second, row.second),
                                                          column.weight);
      line[ox] = blend(upper, lower, row.weight);
    }
  }
}

}  // namespace platform::sdl
