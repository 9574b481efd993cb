#include <algorithm>
#include <cmath>

#include "platform/screen/screen.h"

namespace platform {

namespace {

// Wide enough for the midpoint tests of radii up to INT_MAX: every term stays below 2^126.
__extension__ typedef __int128 Wide;

// One quadrant of the midpoint ellipse with radii a across and b down (a, b >= 1), as offsets from
// the centre. The incremental algorithm walks the flat part column by column, choosing each
// pixel by whether the midpoint below it lies inside, then the steep part row by row, choosing by
// the midpoint to the left. Each pixel it picks is also the one these closed forms give, so any
// column or row can be drawn on its own: a huge circle costs what its visible part costs.
class Quadrant {
 public:
  Quadrant(long long a, long long b) : a_(a), b_(b), limit_(4 * Wide{a} * a * b * b) {
    last_flat_ = last_where(a_, [this](long long x) { return flat(x); });
    const long long h = height_at(last_flat_);
    const long long entry_row = below_inside(last_flat_ + 1, h) ? h : h - 1;
    last_steep_ = std::min(entry_row, last_where(b_, [this](long long y) { return steep(y); }));
  }

  // The flat part covers columns 0..last_flat_column(), the steep part rows 0..last_steep_row().
  long long last_flat_column() const { return last_flat_; }
  long long last_steep_row() const { return last_steep_; }

  // The outline's height in column x: the highest y whose lower midpoint (x, y - 1/2) is inside;
  // -1 when there is none.
  long long height_at(long long x) const {
    long long y = estimate(b_, a_, x);
    while (y < b_ && below_inside(x, y + 1)) ++y;
    while (y >= 0 && !below_inside(x, y)) --y;
    return y;
  }

  // The outline's width in row y: the widest x whose left midpoint (x - 1/2, y) is inside or on;
  // -1 when there is none.
  long long width_at(long long y) const {
    long long x = estimate(a_, b_, y);
    while (x < a_ && left_inside(x + 1, y)) ++x;
    while (x >= 0 && !left_inside(x, y)) --x;
    return x;
  }

 private:
  // Doubled coordinates keep the half-pixel midpoints whole: b^2 (2x)^2 + a^2 (2y)^2 vs 4 a^2 b^2.
  Wide level(long long doubled_x, long long doubled_y) const {
    return Wide{b_} * b_ * doubled_x * doubled_x + Wide{a_} * a_ * doubled_y * doubled_y;
  }
  bool below_inside(long long x, long long y) const { return level(2 * x, 2 * y - 1) < limit_; }
  bool left_inside(long long x, long long y) const { return level(2 * x - 1, 2 * y) <= limit_; }

  // Where the outline is more horizontal than vertical (the gradient's y part is the larger).
  bool flat(long long x) const {
    const long long h = height_at(x);
    return h >= 0 && Wide{b_} * b_ * x < Wide{a_} * a_ * h;
  }
  bool steep(long long y) const {
    const long long w = width_at(y);
    return w >= 0 && Wide{b_} * b_ * w >= Wide{a_} * a_ * y;
  }

  // radius * sqrt(1 - (t / across)^2), rounded: within a step or two of the exact answer, which
  // the callers' loops then settle. (across - t)(across + t) keeps precision near the end.
  static long long estimate(long long radius, long long across, long long t) {
    const double span = static_cast<double>(across - t) * static_cast<double>(across + t);
    const double value =
        static_cast<double>(radius) * std::sqrt(std::max(span, 0.0)) / static_cast<double>(across);
    return std::clamp(std::llround(value), 0LL, radius);
  }

  // The largest t in 0..hi for which holds(t), given that holds(0) and that holds is true up to
  // some point and false after it.
  template <typename Predicate>
  static long long last_where(long long hi, Predicate holds) {
    long long lo = 0;
    while (lo < hi) {
      const long long mid = lo + (hi - lo + 1) / 2;
      if (holds(mid)) {
        lo = mid;
      } else {
        hi = mid - 1;
      }
    }
    return lo;
  }

  long long a_, b_;
  Wide limit_;
  long long last_flat_ = 0, last_steep_ = 0;
};

}  // namespace

void Screen::circle(int cx, int cy, int r, int attribute) {
  const std::uint8_t colour = static_cast<std::uint8_t>(attribute & 15);
  if (r < 0) return;
  if (r == 0) {
    if (plot(cx, cy, colour)) mark_changed();
    return;
  }
  const long long across = r;
  const long long down = (across * 187 + 128) / 256;  // the mode's aspect, rounded to nearest
  const Quadrant quadrant(across, down);
  bool drawn = false;

  const long long s = quadrant.last_flat_column();
  for (long long x = std::max<long long>(viewport_.left, cx - s);
       x <= std::min<long long>(viewport_.right, cx + s); ++x) {
    const long long h = quadrant.height_at(x < cx ? cx - x : x - cx);
    drawn |= plot(x, cy - h, colour);
    drawn |= plot(x, cy + h, colour);
  }
  const long long t = quadrant.last_steep_row();
  for (long long y = std::max<long long>(viewport_.top, cy - t);
       y <= std::min<long long>(viewport_.bottom, cy + t); ++y) {
    const long long w = quadrant.width_at(y < cy ? cy - y : y - cy);
    drawn |= plot(cx - w, y, colour);
    drawn |= plot(cx + w, y, colour);
  }
  if (drawn) mark_changed();
}

}  // namespace platform
