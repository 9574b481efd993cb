// Undo at the end of the full drawing (the 5000-row zigzag, loaded with L and replayed), through
// the whole program as a person types it; to set against replay_bench's silent replay of the same
// drawing. And what undo keeps of that drawing and its history, in bytes.
//
// Each figure is the time of a run that loads the drawing and then takes `keys` key presses, less
// the time of the run that only loads it, per key pair or key.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/program.h"
#include "core/undo_history.h"
#include "platform/errors.h"
#include "platform/headless/headless_host.h"
#include "platform/machine.h"
#include "zigzag_drawing.h"

namespace {

// One step made and taken back after the load: from then on undo walks back the loaded rows one at
// a time (the first undo just after a load would take the whole load back).
constexpr const char* kLoad = "key L\nkey 1\nkey Right\nkey Backspace\n";

class DrawingFolder {
 public:
  DrawingFolder()
      : folder_(std::filesystem::temp_directory_path() / ("undo_bench_" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(folder_);
    std::ofstream(folder_ / "DOODLUX1.DWG", std::ios::binary) << bench_drawing::ZigzagFile(core::kMaxRows);
  }
  ~DrawingFolder() { std::filesystem::remove_all(folder_); }
  DrawingFolder(const DrawingFolder&) = delete;
  DrawingFolder& operator=(const DrawingFolder&) = delete;
  const std::filesystem::path& path() const { return folder_; }

 private:
  std::filesystem::path folder_;
};

// What the history holds on the heap: steps, and moments with their pictures and rows.
std::size_t HistoryBytes(const core::UndoHistory& history) {
  std::size_t bytes = history.drawings.capacity() * sizeof(core::KeptDrawing);
  for (const core::KeptDrawing& drawing : history.drawings) {
    bytes += drawing.steps.capacity() * sizeof(core::KeptStep);
    bytes += drawing.moments.capacity() * sizeof(core::DrawingMoment);
    for (const core::DrawingMoment& moment : drawing.moments) {
      bytes += moment.picture.pixel_pairs.capacity() + moment.picture.chars.capacity() +
               moment.rows.capacity() * sizeof(core::StepRow);
    }
  }
  return bytes;
}

struct RunResult {
  double seconds;
  std::size_t historyBytes;
  std::size_t stepsMade;
};

RunResult Run(const std::filesystem::path& folder, const std::string& script) {
  platform::headless::HeadlessHost host(platform::headless::parse_script(script).script);
  platform::Machine machine(host, folder);
  host.configure(machine);
  core::Program program(machine);
  const auto start = std::chrono::steady_clock::now();
  try {
    benchmark::DoNotOptimize(program.Run());
  } catch (const platform::HostStop&) {
  }
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  const core::UndoHistory& history = program.History();
  return {took.count(), HistoryBytes(history),
          history.drawings.empty() ? 0 : history.drawings.back().position};
}

void TimeKeysAfterTheLoad(benchmark::State& state, const std::string& keys, int count) {
  DrawingFolder folder;
  const RunResult loaded = Run(folder.path(), kLoad);
  if (loaded.stepsMade != core::kMaxRows) state.SkipWithError("the replay did not make every row a step");
  RunResult withKeys{};
  for (auto _ : state) {
    const double base = Run(folder.path(), kLoad).seconds;
    withKeys = Run(folder.path(), kLoad + keys);
    state.SetIterationTime((withKeys.seconds - base) / count);
  }
  state.counters["history_bytes"] = static_cast<double>(withKeys.historyBytes);
  state.counters["steps_left"] = static_cast<double>(withKeys.stepsMade);
}

std::string Repeated(const std::string& keys, int count) {
  std::string all;
  for (int i = 0; i < count; ++i) all += keys;
  return all;
}

// The last step taken back and made again, over and over: each undo rebuilds from the moment
// before the last step.
void BM_UndoAndRedoAtTheEnd(benchmark::State& state) {
  constexpr int kPairs = 200;
  TimeKeysAfterTheLoad(state, Repeated("key Backspace\nkey Ctrl+Y\n", kPairs), kPairs);
}
BENCHMARK(BM_UndoAndRedoAtTheEnd)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

// Backspace again and again from the end, as when it is held: every step of the last 2000 taken
// back in turn, each rebuilt from the moment before it.
void BM_UndoOneStepAfterAnother(benchmark::State& state) {
  constexpr int kUndos = 2000;
  TimeKeysAfterTheLoad(state, "key Backspace " + std::to_string(kUndos) + "\n", kUndos);
}
BENCHMARK(BM_UndoOneStepAfterAnother)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
