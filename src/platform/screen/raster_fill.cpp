#include <cstring>

#include "platform/screen/screen.h"

namespace platform {

namespace {

// The first column in from..to (inclusive) holding `value`, or to + 1.
int find_value(const std::uint8_t* pixels, int from, int to, std::uint8_t value) {
  if (from > to) return from;
  const void* found = std::memchr(pixels + from, value, static_cast<std::size_t>(to - from + 1));
  return found == nullptr ? to + 1 : static_cast<int>(static_cast<const std::uint8_t*>(found) - pixels);
}

// The first column in from..to not holding `value`, or to + 1.
int find_other(const std::uint8_t* pixels, int from, int to, std::uint8_t value) {
  while (from <= to && pixels[from] == value) ++from;
  return from;
}

// The leftmost column of the run of columns not holding `value` that ends at `from`, going no
// further left than `limit`.
int run_start(const std::uint8_t* pixels, int from, int limit, std::uint8_t value) {
  while (from > limit && pixels[from - 1] != value) --from;
  return from;
}

}  // namespace

// A span fill in two passes. The first floods the region with the border attribute itself, so a
// pixel taken is at once a pixel that stops the flood: runs are found and painted with memchr
// and memset, and pixels that already had the fill attribute cannot confuse it. The second pass
// paints the runs it noted with the fill attribute.
void Screen::fill(int x, int y, int attribute, int border) {
  const std::uint8_t paint = static_cast<std::uint8_t>(attribute & 15);
  const std::uint8_t edge = static_cast<std::uint8_t>(border & 15);
  if (!in_viewport(x, y) || row(y)[x] == edge) return;

  fill_seeds_.clear();
  fill_spans_.clear();
  // The seed's own row first, as if reached from below; the row below is then explored from it.
  if (y < viewport_.bottom) fill_seeds_.push_back({y + 1, x, x, 1});
  fill_seeds_.push_back({y, x, x, -1});
  while (!fill_seeds_.empty()) {
    const FillSeed seed = fill_seeds_.back();
    fill_seeds_.pop_back();
    fill_row_runs(seed, edge);
  }
  if (paint != edge) {
    for (const FillSpan& span : fill_spans_) {
      std::memset(row(span.y) + span.x1, paint, static_cast<std::size_t>(span.x2 - span.x1 + 1));
    }
  }
  mark_changed();
}

// Takes every run of row seed.y that touches columns seed.x1..seed.x2, and queues the rows next
// to each run: onward in the seed's direction, and back towards where it came from wherever the
// run reaches past the columns it was reached through.
void Screen::fill_row_runs(const FillSeed& seed, std::uint8_t edge) {
  std::uint8_t* pixels = row(seed.y);
  const auto queue = [this](int y, int x1, int x2, int dy) {
    if (y >= viewport_.top && y <= viewport_.bottom) fill_seeds_.push_back({y, x1, x2, dy});
  };
  int start = pixels[seed.x1] != edge ? run_start(pixels, seed.x1, viewport_.left, edge)
                                      : find_other(pixels, seed.x1, seed.x2, edge);
  while (start <= seed.x2) {
    const int end = find_value(pixels, start, viewport_.right, edge) - 1;
    std::memset(pixels + start, edge, static_cast<std::size_t>(end - start + 1));
    fill_spans_.push_back({seed.y, start, end});
    queue(seed.y + seed.dy, start, end, seed.dy);
    if (start < seed.x1) queue(seed.y - seed.dy, start, seed.x1 - 1, -seed.dy);
    if (end > seed.x2) queue(seed.y - seed.dy, seed.x2 + 1, end, -seed.dy);
    start = find_other(pixels, end + 1, seed.x2, edge);
  }
}

}  // namespace platform
