// Filling the whole empty drawing area inside its two-pixel white frame, against a memset of as
// many bytes as the fill paints. Each iteration fills the area that the one before filled, in
// turn with colour 10 and colour 0, so every iteration is a complete fill and nothing needs
// resetting between them.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/screen/screen.h"

namespace {

constexpr int kRight = 639;
constexpr int kBottom = 330;
// Inside the frame: columns 2..637, rows 2..328.
constexpr std::size_t kFilledPixels = static_cast<std::size_t>(kRight - 3) * (kBottom - 3);

void BM_FillDrawingArea(benchmark::State& state) {
  platform::Screen screen;
  screen.set_graphics_mode();
  screen.set_viewport(0, 0, kRight, kBottom);
  screen.box(0, 0, kRight, kBottom, 15);
  screen.box(1, 1, kRight - 1, kBottom - 1, 15);
  int colour = 10;
  for (auto _ : state) {
    screen.fill(320, 160, colour, 15);
    benchmark::DoNotOptimize(screen.frame());
    benchmark::ClobberMemory();
    colour = 10 - colour;
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFilledPixels));
}
BENCHMARK(BM_FillDrawingArea)->Unit(benchmark::kMicrosecond);

void BM_MemsetSameBytes(benchmark::State& state) {
  std::vector<std::uint8_t> bytes(kFilledPixels);
  int value = 10;
  for (auto _ : state) {
    std::memset(bytes.data(), value, bytes.size());
    benchmark::DoNotOptimize(bytes.data());
    benchmark::ClobberMemory();
    value = 10 - value;
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFilledPixels));
}
BENCHMARK(BM_MemsetSameBytes)->Unit(benchmark::kMicrosecond);

}  // namespace
