// Converting a full frame through the palette into RGBA, as a host does for every picture it
// shows, against a memcpy of the RGBA frame itself.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/screen/screen.h"

namespace {

constexpr std::size_t kRgbaBytes =
    static_cast<std::size_t>(platform::kScreenWidth) * platform::kScreenHeight * 4;

void BM_FrameToRgba(benchmark::State& state) {
  platform::Screen screen;
  screen.set_graphics_mode();
  // Every attribute in use, so no table entry stays cold.
  for (int y = 0; y < platform::kScreenHeight; ++y) screen.line(0, y, platform::kScreenWidth - 1, y, y % 16);
  std::vector<std::uint8_t> rgba(kRgbaBytes);
  for (auto _ : state) {
    screen.to_rgba(rgba.data());
    benchmark::DoNotOptimize(rgba.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kRgbaBytes));
}
BENCHMARK(BM_FrameToRgba)->Unit(benchmark::kMicrosecond);

void BM_MemcpyRgbaFrame(benchmark::State& state) {
  std::vector<std::uint8_t> source(kRgbaBytes, 7), target(kRgbaBytes);
  for (auto _ : state) {
    std::memcpy(target.data(), source.data(), kRgbaBytes);
    benchmark::DoNotOptimize(target.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kRgbaBytes));
}
BENCHMARK(BM_MemcpyRgbaFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
