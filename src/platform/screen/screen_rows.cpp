/*
 * Packs the top of the frame two attributes to a byte, along with its characters, and unpacks it
 * again. Restoring goes by the stored lengths, capped at the screen's size, and not by text_rows.
 */
#include <algorithm>
#include <cstddef>

#include "platform/screen/screen.h"

namespace platform {

ScreenRows Screen::copy_rows(int text_rows) const {
  ScreenRows copy;
  copy.text_rows = std::clamp(text_rows, 0, kTextRows);
  const std::size_t pixels = static_cast<std::size_t>(copy.text_rows) * kCellHeight * kScreenWidth;
  copy.pixel_pairs.resize(pixels / 2);
  for (std::size_t i = 0; i < copy.pixel_pairs.size(); ++i) {
    // The left pixel takes the low four bits: attributes 3 and 12 pack to 3 + 12 * 16 = 195.
    copy.pixel_pairs[i] = static_cast<std::uint8_t>((frame_[2 * i] & 15) | (frame_[2 * i + 1] & 15) << 4);
  }
  copy.chars.assign(chars_.begin(), chars_.begin() + copy.text_rows * kTextColumns);
  return copy;
}

void Screen::restore_rows(const ScreenRows& rows) {
  const std::size_t pairs = std::min(rows.pixel_pairs.size(), frame_.size() / 2);
  // The writes below bypass row(), so every row is stamped, even those not restored.
  touch_all_rows();
  for (std::size_t i = 0; i < pairs; ++i) {
    frame_[2 * i] = rows.pixel_pairs[i] & 15;
    frame_[2 * i + 1] = static_cast<std::uint8_t>(rows.pixel_pairs[i] >> 4);
  }
  std::copy_n(rows.chars.begin(), std::min(rows.chars.size(), chars_.size()), chars_.begin());
  mark_changed();
}

}  // namespace platform
