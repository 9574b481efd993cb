#include "platform/picture/paletted_picture.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_map>

#include "platform/picture/picture_scaler.h"
#include "platform/picture/still_picture.h"

namespace platform::picture {
namespace {

constexpr std::size_t kPairs = PalettedPicture::kPairs;

std::uint32_t word_of(const Rgb& colour) {
  return 0xFF000000u | static_cast<std::uint32_t>(colour.r) << 16 |
         static_cast<std::uint32_t>(colour.g) << 8 | colour.b;
}

Rgb rgb_of(std::uint32_t word) {
  return {static_cast<std::uint8_t>(word >> 16), static_cast<std::uint8_t>(word >> 8),
          static_cast<std::uint8_t>(word)};
}

// Which of the kPairs pairs of colours a table meets.
using PairSet = std::array<bool, kPairs>;

// The pair of colours (upper | lower << 4) at x of two screen rows.
std::size_t pair_at(const std::uint8_t* upper, const std::uint8_t* lower, std::size_t x) {
  return upper[x] | static_cast<std::size_t>(lower[x]) << 4;
}

}  // namespace

std::optional<PalettedPicture> PalettedPicture::make(IndexedImage exact, int width) {
  const int source_rows = exact.size.height;
  PalettedPicture picture;
  picture.size_ = monitor_size(source_rows, width);
  const PictureScaler scaler(picture.size_, source_rows);
  picture.repeat_ = picture.size_.width / exact.size.width;
  for (int x = 0; x < picture.size_.width; ++x) {
    const PictureScaler::Sample& column = scaler.across()[static_cast<std::size_t>(x)];
    if (column.weight != 0 || column.first != x / std::max(picture.repeat_, 1)) return std::nullopt;
  }
  // Indices below 16, as the tables expect.
  for (std::uint8_t& index : exact.indices) index &= 15;
  const auto source = [&exact](int row) {
    return exact.indices.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(exact.size.width);
  };
  // Each screen row as the first of the run of equal rows it belongs to: a blend of equal rows is
  // either of them.
  std::vector<int> same(static_cast<std::size_t>(source_rows));
  for (int y = 0; y < source_rows; ++y) {
    const bool repeats =
        y > 0 && std::memcmp(source(y), source(y - 1), static_cast<std::size_t>(exact.size.width)) == 0;
    same[static_cast<std::size_t>(y)] = repeats ? same[static_cast<std::size_t>(y - 1)] : y;
  }
  // One table for each weight the rows blend at; the first, weight 0, for rows that blend nothing.
  std::vector<int> weights{0};
  std::array<int, 257> table_of_weight{};  // 0: none yet, as weight 0 has table 0
  for (const PictureScaler::Sample& down : scaler.down()) {
    const int upper = same[static_cast<std::size_t>(down.first)];
    const int lower = same[static_cast<std::size_t>(down.second)];
    RowKey key{upper, upper, 0};
    if (down.weight != 0 && upper != lower) {
      int& table = table_of_weight[static_cast<std::size_t>(down.weight)];
      if (table == 0) {
        table = static_cast<int>(weights.size());
        weights.push_back(down.weight);
      }
      key = {upper, lower, table};
    }
    picture.rows_.push_back(key);
  }
  // The pairs of colours each table meets, then a palette index for each pair's blend.
  std::vector<PairSet> met(weights.size(), PairSet{});
  for (std::size_t y = 0; y < picture.rows_.size(); ++y) {
    const RowKey& key = picture.rows_[y];
    if (y > 0 && key == picture.rows_[y - 1]) continue;
    PairSet& pairs = met[static_cast<std::size_t>(key.table)];
    for (std::size_t x = 0; x < static_cast<std::size_t>(exact.size.width); ++x)
      pairs[pair_at(source(key.upper), source(key.lower), x)] = true;
  }
  std::unordered_map<std::uint32_t, std::uint8_t> indices;
  picture.tables_.assign(weights.size(), Table{});
  for (std::size_t table = 0; table < weights.size(); ++table) {
    for (std::size_t pair = 0; pair < kPairs; ++pair) {
      if (!met[table][pair]) continue;
      const std::uint32_t colour = PictureScaler::blend(word_of(exact.palette[pair & 15]),
                                                        word_of(exact.palette[pair >> 4]), weights[table]);
      const auto [at, added] =
          indices.try_emplace(colour, static_cast<std::uint8_t>(picture.palette_.size()));
      if (added) {
        if (picture.palette_.size() == kMaxColours) return std::nullopt;
        picture.palette_.push_back(rgb_of(colour));
      }
      picture.tables_[table][pair] = at->second;
    }
  }
  picture.exact_ = std::move(exact);
  return picture;
}

void PalettedPicture::row(int y, std::uint8_t* out) const {
  const auto width = static_cast<std::size_t>(exact_.size.width);
  const RowKey& key = rows_[static_cast<std::size_t>(y)];
  const std::uint8_t* upper = exact_.indices.data() + static_cast<std::size_t>(key.upper) * width;
  const std::uint8_t* lower = exact_.indices.data() + static_cast<std::size_t>(key.lower) * width;
  const Table& lookup = tables_[static_cast<std::size_t>(key.table)];
  for (std::size_t x = 0; x < width; ++x) out = std::fill_n(out, repeat_, lookup[pair_at(upper, lower, x)]);
}

}  // namespace platform::picture
