#include <algorithm>
#include <cstring>

#include "platform/screen/screen.h"

namespace platform {

namespace {

constexpr std::uint8_t kTwoThirds = 170;
constexpr std::uint8_t kOneThird = 85;

// The colour as four bytes R, G, B, 255 in memory order, ready to copy into an RGBA frame.
std::uint32_t rgba_word(Rgb colour) {
  const std::uint8_t bytes[4] = {colour.r, colour.g, colour.b, 255};
  std::uint32_t word = 0;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

}  // namespace

bool Screen::load_palette(const std::array<int, 16>& values) {
  if (!palette_control_) return false;
  if (std::any_of(values.begin(), values.end(), [](int v) { return v < -1 || v > 63; })) return false;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (values[i] != -1) palette_[i] = static_cast<std::uint8_t>(values[i]);
  }
  mark_changed();
  return true;
}

int Screen::palette_entry(int attribute) const { return palette_[static_cast<std::size_t>(attribute & 15)]; }

Rgb Screen::colour_rgb(int colour_number) {
  const auto level = [colour_number](int strong_bit, int weak_bit) {
    const int strong = (colour_number >> strong_bit) & 1 ? kTwoThirds : 0;
    const int weak = (colour_number >> weak_bit) & 1 ? kOneThird : 0;
    return static_cast<std::uint8_t>(strong + weak);
  };
  return Rgb{level(2, 5), level(1, 4), level(0, 3)};
}

// Through a table of every pair of attributes, four pixels at a time: two table loads and one
// 16-byte store for each four keep the conversion close to the speed of copying the RGBA frame.
void Screen::to_rgba(std::uint8_t* out) const {
  std::array<std::uint32_t, 16> words{};
  for (std::size_t i = 0; i < words.size(); ++i) words[i] = rgba_word(colour_rgb(palette_[i]));
  std::array<std::uint64_t, 256> pairs{};
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    std::uint8_t bytes[8];
    std::memcpy(bytes, &words[i & 15], 4);
    std::memcpy(bytes + 4, &words[i >> 4], 4);
    std::memcpy(&pairs[i], bytes, 8);
  }
  static_assert(kScreenWidth % 4 == 0, "the frame is converted four pixels at a time");
  const std::uint8_t* attributes = frame_.data();
  const std::size_t count = frame_.size();  // held here: `out` might alias the vector itself
  const auto pair_at = [attributes](std::size_t i) -> std::size_t {
    return std::size_t{attributes[i]} | std::size_t{attributes[i + 1]} << 4;
  };
  for (std::size_t i = 0; i < count; i += 4) {
    const std::uint64_t four[2] = {pairs[pair_at(i)], pairs[pair_at(i + 2)]};
    std::memcpy(out + 4 * i, four, sizeof four);
  }
  const std::uint32_t cursor = rgba_word(colour_rgb(palette_[foreground_]));
  paint_cursor([&](int y, int x) {
    std::memcpy(out + (static_cast<std::size_t>(y) * kScreenWidth + static_cast<std::size_t>(x)) * 4, &cursor,
                4);
  });
}

void Screen::to_attributes(std::uint8_t* out, int rows) const {
  std::memcpy(out, frame_.data(), static_cast<std::size_t>(rows) * kScreenWidth);
  paint_cursor([&](int y, int x) {
    if (y < rows) out[static_cast<std::size_t>(y) * kScreenWidth + static_cast<std::size_t>(x)] = foreground_;
  });
}

}  // namespace platform
