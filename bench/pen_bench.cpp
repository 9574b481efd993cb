// The cost of the pen's own work per step: 10,000 moves with the line on through FinishStep, against
// the nine one-pixel lines of the same 10,000 segments drawn with the raster operations alone.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "core/drawing_area.h"
#include "core/pen.h"
#include "core/program_parts.h"
#include "core/step_codes.h"
#include "platform/headless/headless_host.h"
#include "platform/machine.h"

namespace {

constexpr int kMoves = 10'000;
constexpr int kSide = 100;  // a square walked round and round: four turns every 400 moves
constexpr std::int16_t kStartX = 200;
constexpr std::int16_t kStartY = 100;

std::vector<std::int16_t> SquareWalk() {
  constexpr std::array<std::int16_t, 4> kSides{core::step::kRight, core::step::kDown, core::step::kLeft,
                                               core::step::kUp};
  std::vector<std::int16_t> codes;
  for (int i = 0; i < kMoves; ++i) codes.push_back(kSides[static_cast<std::size_t>(i / kSide % 4)]);
  return codes;
}

struct Point {
  int x, y;
};

std::vector<Point> SquareWalkPoints() {
  std::vector<Point> points{{kStartX, kStartY}};
  for (const std::int16_t code : SquareWalk()) {
    Point p = points.back();
    if (code == core::step::kRight) ++p.x;
    if (code == core::step::kDown) ++p.y;
    if (code == core::step::kLeft) --p.x;
    if (code == core::step::kUp) --p.y;
    points.push_back(p);
  }
  return points;
}

// A machine in graphics mode with the drawing area set up, and a program's parts on it.
struct Bench {
  Bench() {
    host.configure(machine);
    machine.screen.set_graphics_mode();
    core::SetDrawingViewport(machine.screen);
    core::ClearDrawingArea(machine.screen);
  }
  platform::headless::HeadlessHost host{{}};
  platform::Machine machine{host, std::filesystem::temp_directory_path()};
  core::ProgramParts parts{machine};
};

void BM_MovesThroughFinishStep(benchmark::State& state) {
  Bench bench;
  core::ProgramState& s = bench.parts.state;
  const std::vector<std::int16_t> codes = SquareWalk();
  for (auto _ : state) {
    s.pen.x = s.pen.prevX = kStartX;
    s.pen.y = s.pen.prevY = kStartY;
    s.pen.lineState = core::kLineOn;
    s.rowCount = 0;
    for (const std::int16_t code : codes) {
      core::MovePen(bench.parts.context, code);
      core::FinishStep(bench.parts.context);
    }
    benchmark::DoNotOptimize(s.rowCount);
  }
  state.SetItemsProcessed(state.iterations() * kMoves);
}
BENCHMARK(BM_MovesThroughFinishStep)->Unit(benchmark::kMillisecond);

void BM_SameSegmentsWithTheRasterAlone(benchmark::State& state) {
  Bench bench;
  platform::Screen& screen = bench.machine.screen;
  const std::vector<Point> points = SquareWalkPoints();
  for (auto _ : state) {
    for (std::size_t k = 1; k < points.size(); ++k) {
      const Point from = points[k - 1];
      const Point to = points[k];
      for (int i = -1; i <= 1; ++i) {
        for (int j = -1; j <= 1; ++j) screen.line(from.x + i, from.y + j, to.x + i, to.y + j, 15);
      }
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kMoves);
}
BENCHMARK(BM_SameSegmentsWithTheRasterAlone)->Unit(benchmark::kMillisecond);

}  // namespace
