#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/screen/screen.h"

namespace platform {

// Bresenham's line in closed form: stepping i along the major axis from the start, the minor
// coordinate moves by i*minor/major rounded to nearest, halves away from the start. The start is
// always the end with the smaller major coordinate, so both orders give the same pixels. Only the
// steps whose major coordinate lies in the viewport are walked, and all arithmetic is 64-bit, so
// any pair of int end points costs at most one screen's width and cannot overflow.
void Screen::line(int x1, int y1, int x2, int y2, int attribute) {
  const std::uint8_t colour = static_cast<std::uint8_t>(attribute & 15);
  const long long dx = static_cast<long long>(x2) - x1;
  const long long dy = static_cast<long long>(y2) - y1;
  const bool x_major = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);

  long long major_start = x_major ? x1 : y1, major_end = x_major ? x2 : y2;
  long long minor_start = x_major ? y1 : x1, minor_end = x_major ? y2 : x2;
  if (major_start > major_end) {
    std::swap(major_start, major_end);
    std::swap(minor_start, minor_end);
  }
  const long long major_first = x_major ? viewport_.left : viewport_.top;
  const long long major_last = x_major ? viewport_.right : viewport_.bottom;

  const std::uint64_t run = static_cast<std::uint64_t>(major_end - major_start);
  const long long minor_step = minor_end >= minor_start ? 1 : -1;
  const std::uint64_t rise = static_cast<std::uint64_t>((minor_end - minor_start) * minor_step);
  if (run == 0) {
    if (plot(x1, y1, colour)) mark_changed();
    return;
  }
  const long long first = std::max(0LL, major_first - major_start);
  const long long last = std::min(static_cast<long long>(run), major_last - major_start);
  if (first > last) return;

  // minor offset = quotient + (2 * remainder >= run), with i * rise = quotient * run + remainder;
  // i < 2^32 and rise <= run < 2^32 keep every product and sum inside 64 bits.
  std::uint64_t quotient = static_cast<std::uint64_t>(first) * rise / run;
  std::uint64_t remainder = static_cast<std::uint64_t>(first) * rise % run;
  bool drawn = false;
  for (long long i = first; i <= last; ++i) {
    const long long offset = static_cast<long long>(quotient + (2 * remainder >= run ? 1 : 0));
    const long long major = major_start + i;
    const long long minor = minor_start + minor_step * offset;
    drawn |= x_major ? plot(major, minor, colour) : plot(minor, major, colour);
    remainder += rise;
    if (remainder >= run) {
      remainder -= run;
      ++quotient;
    }
  }
  if (drawn) mark_changed();
}

void Screen::box(int x1, int y1, int x2, int y2, int attribute) {
  line(x1, y1, x2, y1, attribute);
  line(x1, y2, x2, y2, attribute);
  line(x1, y1, x1, y2, attribute);
  line(x2, y1, x2, y2, attribute);
}

}  // namespace platform
