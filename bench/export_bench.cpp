// Exports of the full 5000-row drawing against its replay through the program, in the same run: an
// export is a replay on the headless host plus the writing of its file.
#include <benchmark/benchmark.h>

#include <string>

#include "core/step_store.h"
#include "export/drawing_replay.h"
#include "export/export_command.h"
#include "export/export_outputs.h"
#include "platform/image_files/png_file.h"
#include "zigzag_drawing.h"

namespace {

void BM_ReplayThroughProgram(benchmark::State& state) {
  const bench_drawing::StartupFolder folder(core::kMaxRows);
  if (bench_drawing::RunProgram(folder.path()) < core::kMaxRows) state.SkipWithError("the replay fell short");
  for (auto _ : state) bench_drawing::RunProgram(folder.path());
}
BENCHMARK(BM_ReplayThroughProgram)->Unit(benchmark::kMillisecond);

// The PNG's bytes as `doodlux export DRAWING OUT.png` makes them, in the default 4:3 shape or exact.
void BM_ExportPng(benchmark::State& state) {
  const std::string drawing = bench_drawing::ZigzagFile(core::kMaxRows);
  app_export::ExportOptions options;
  options.pixels = state.range(0) != 0;
  std::size_t bytes = 0;
  for (auto _ : state) {
    app_export::DrawingReplay replay(drawing);
    app_export::ReplayWatcher nothing;
    if (!replay.run(nothing).replayed) state.SkipWithError("no replay");
    bytes = app_export::picture_file(replay.screen(), options, "DOODLUX0.DWG").size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ExportPng)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The 4:3 PNG of a drawing area of lines in 15 colours: too many blends for a palette, so it is
// truecolour.
void BM_ManyColouredPng(benchmark::State& state) {
  platform::Screen screen;
  screen.set_graphics_mode();
  for (int i = 0; i < 60; ++i) screen.line(10 + 10 * i, 20, 620 - 10 * i, 320, i % 15 + 1);
  std::size_t bytes = 0;
  for (auto _ : state) bytes = platform::image_files::encode_monitor_png(screen, 331, 1280).size();
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ManyColouredPng)->Unit(benchmark::kMillisecond);

// The GIF at --speed 100.
void BM_ExportGif(benchmark::State& state) {
  const std::string drawing = bench_drawing::ZigzagFile(core::kMaxRows);
  app_export::ExportOptions options;
  options.speed = 100;
  std::size_t bytes = 0;
  int frames = 0;
  for (auto _ : state) {
    app_export::DrawingReplay replay(drawing);
    bytes = 0;
    app_export::AnimationRecorder animation(options,
                                            [&](std::string_view written) { bytes += written.size(); });
    const app_export::ReplayOutcome outcome = replay.run(animation);
    animation.finish(outcome.duration_s, replay.screen());
    frames = animation.frame_count();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["frames"] = frames;
}
BENCHMARK(BM_ExportGif)->Unit(benchmark::kMillisecond);

}  // namespace
