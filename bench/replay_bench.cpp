// The replay of a full drawing (5000 rows, sound off) through the whole program, against drawing
// the same strokes with the raster operations alone. The difference is what replaying costs on top
// of the drawing itself: reading the file, dispatching each row, clamping and recording.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/drawing_files.h"
#include "core/drawing_format.h"
#include "core/program.h"
#include "platform/errors.h"
#include "platform/headless/headless_host.h"
#include "platform/machine.h"
#include "platform/screen/screen.h"
#include "zigzag_drawing.h"

namespace {

using bench_drawing::kStartX;
using bench_drawing::kStartY;
using bench_drawing::RunProgram;
using bench_drawing::StartupFolder;
using bench_drawing::ZigzagRows;

void BM_ReplayThroughProgram(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  StartupFolder folder(rows);
  if (RunProgram(folder.path()) < rows) state.SkipWithError("the replay did not reach the last row");
  for (auto _ : state) RunProgram(folder.path());
  if (rows > 0) state.SetItemsProcessed(state.iterations() * rows);
}
// 0 rows: the fixed cost of starting the program and ending the replay.
BENCHMARK(BM_ReplayThroughProgram)->Arg(0)->Arg(core::kMaxRows)->Unit(benchmark::kMillisecond);

// The same strokes with the three-pixel brush, drawn straight onto a screen.
void BM_RasterOnly(benchmark::State& state) {
  const core::StepStore store = ZigzagRows(core::kMaxRows);
  platform::Screen screen;
  screen.set_graphics_mode();
  screen.set_viewport(0, 0, 639, 330);
  for (auto _ : state) {
    int prevX = kStartX;
    int prevY = kStartY;
    for (int row = 1; row <= core::kMaxRows; ++row) {
      for (int i = -1; i <= 1; ++i) {
        for (int j = -1; j <= 1; ++j)
          screen.line(prevX + i, prevY + j, store[row].first + i, store[row].second + j, 15);
      }
      prevX = store[row].first;
      prevY = store[row].second;
    }
    benchmark::DoNotOptimize(screen.frame());
  }
  state.SetItemsProcessed(state.iterations() * core::kMaxRows);
}
BENCHMARK(BM_RasterOnly)->Unit(benchmark::kMillisecond);

}  // namespace
