#pragma once
// The recorded drawing: rows 1..rowCount of two 16-bit values, either a position row (x, y) with
// x >= 3, or a command row (0, code 1..299). Row 0 is never written; every row above rowCount
// holds (0, 0), because rows are only ever appended to a store cleared to zeros.
#include <array>
#include <cstdint>

namespace core {

inline constexpr int kMaxRows = 5000;

struct StepRow {
  std::int16_t first = 0;
  std::int16_t second = 0;
  friend bool operator==(const StepRow&, const StepRow&) = default;
};

using StepStore = std::array<StepRow, kMaxRows + 1>;

}  // namespace core
