#pragma once
// The benchmarks' full drawing: 5000 rows of a zigzag of short strokes over the drawing area,
// turning at every row, as a hand-made drawing with the line on does; sound off. And its replay
// through the whole program, as the start-up drawing.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/drawing_files.h"
#include "core/drawing_format.h"
#include "core/program.h"
#include "core/step_store.h"
#include "platform/errors.h"
#include "platform/headless/headless_host.h"
#include "platform/machine.h"

namespace bench_drawing {

inline constexpr std::int16_t kStartX = 10;
inline constexpr std::int16_t kStartY = 20;

inline core::StepStore ZigzagRows(int count) {
  core::StepStore store{};
  for (int i = 1; i <= count; ++i) {
    const int column = i % 62;
    const int band = (i / 62) % 30;
    store[i] = {static_cast<std::int16_t>(kStartX + column * 10),
                static_cast<std::int16_t>(kStartY + band * 10 + (i % 2) * 6)};
  }
  return store;
}

// The drawing file of the zigzag, as the program saves it.
inline std::string ZigzagFile(int rows) {
  const core::DrawingHeader header{static_cast<std::int16_t>(rows), 0, kStartX, kStartY, 15, 15};
  return core::DrawingFileText(header, ZigzagRows(rows));
}

// A folder of its own holding the start-up drawing, which the program replays as soon as it starts.
class StartupFolder {
 public:
  explicit StartupFolder(int rows) : store_(ZigzagRows(rows)) {
    folder_ = std::filesystem::temp_directory_path() /
              ("replay_bench_" + std::to_string(rows) + "_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    std::ofstream(folder_ / core::kStartupFileName, std::ios::binary) << ZigzagFile(rows);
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
inline int RunProgram(const std::filesystem::path& folder) {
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

}  // namespace bench_drawing
