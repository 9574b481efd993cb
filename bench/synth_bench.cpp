// The audio thread's work while sounding: one second of each kind of tone the program plays,
// rendered as the device asks for it (1024 samples at 48000 Hz). The time per iteration over one
// second is the share of a core the synthesis takes while that tone sounds.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/audio/square_synth.h"

namespace {

constexpr int kRate = 48000;
constexpr int kFrames = 1024;

void BM_SecondOfTone(benchmark::State& state) {
  const double freq_hz = static_cast<double>(state.range(0));
  std::vector<float> buffer(kFrames);
  double start_s = 0;
  platform::audio::SquareSynth synth(kRate);
  for (auto _ : state) {
    synth.add({start_s, freq_hz, 1.0});
    for (int done = 0; done < kRate; done += kFrames) {
      synth.render(start_s + static_cast<double>(done) / kRate, buffer.data(), kFrames);
    }
    benchmark::DoNotOptimize(buffer.data());
    start_s += static_cast<double>(kRate / kFrames * kFrames) / kRate;
  }
}

// The buzz's lowest (the most harmonics of any tone played), a colour note, the alarm, a note high
// in a tune.
BENCHMARK(BM_SecondOfTone)->Arg(200)->Arg(466)->Arg(2500)->Arg(7902)->Unit(benchmark::kMillisecond);

// A sweep: a new frequency every 50/f ticks, so the harmonics are set up afresh every few ms.
void BM_SecondOfSweep(benchmark::State& state) {
  std::vector<float> buffer(kFrames);
  double start_s = 0;
  platform::audio::SquareSynth synth(kRate);
  for (auto _ : state) {
    double t = start_s;
    for (int freq_hz = 1000; t < start_s + 1; freq_hz = freq_hz >= 2200 ? 1000 : freq_hz + 10) {
      const double length_s = 50.0 / freq_hz / 18.2;
      synth.add({t, static_cast<double>(freq_hz), length_s});
      t += length_s;
    }
    for (int done = 0; done < kRate; done += kFrames) {
      synth.render(start_s + static_cast<double>(done) / kRate, buffer.data(), kFrames);
    }
    benchmark::DoNotOptimize(buffer.data());
    start_s += static_cast<double>(kRate / kFrames * kFrames) / kRate;
  }
}
BENCHMARK(BM_SecondOfSweep)->Unit(benchmark::kMillisecond);

}  // namespace
