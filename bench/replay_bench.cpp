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
#include "platform/screen.h"

namespace {

constexpr std::int16_t kStartX = 10;
constexpr std::int16_t kStartY = 20;

// A zigzag of short strokes over the drawing area, turning at every row, as a hand-made drawing
// with the line on does.
core::StepStore ZigzagRows(int count) {
  core::StepStore store{};
  for (int i = 1; i <= count; ++i) {
    const int column = i % 62;
    const int band = (i / 62) % 30;
    store[i] = {static_cast<std::int16_t>(kStartX + column * 10),
                static_cast<std::int16_t>(kStartY + band * 10 + (i % 2) * 6)};
  }
  return store;
}

// A folder of its own holding the start-up drawing, which the program replays as soon as it starts.
class StartupFolder {
 public:
  explicit StartupFolder(int rows) : store_(ZigzagRows(rows)) {
    folder_ = std::filesystem::temp_directory_path() /
              ("replay_bench_" + std::to_string(rows) + "_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    const core::DrawingHeader header{static_cast<std::int16_t>(rows), 0, kStartX, kStartY, 15, 15};
    std::ofstream(folder_ / core::kStartupFileName, std::ios::binary)
        << core::DrawingFileText(header, store_);
  }
  ~StartupFolder() { std::filesystem::remove_all(folder_); }
  StartupFolder(const StartupFolder&) = delete;
  StartupFolder& operator=(const StartupFolder&) = delete;

  const std::filesystem::path& path() const { return folder_; }
  const core::StepStore& store() const { return store_; }

 private:
  std::filesystem::path folder_;
  core::StepStore store_;
};

// Start-up and the replay, up to the press-any-key line, where the empty script ends the run.
// Returns the rows the replay recorded.
int RunProgram(const std::filesystem::path& folder) {
  platform::headless::HeadlessHost host({});
  platform::Machine machine(host, folder);
  host.configure(machine);
  core::Program program(machine);
  try {
    benchmark::DoNotOptimize(program.Run());
  } catch (const platform::HostStop&) {
  }
  return program.State().rowCount;
}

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
