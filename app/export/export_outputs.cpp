#include "export/export_outputs.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

#include "core/drawing_area.h"
#include "platform/image_files/png_file.h"
#include "platform/picture/indexed_picture.h"
#include "platform/picture/still_picture.h"

namespace app_export {
namespace {

using platform::kScreenHeight;
using platform::kScreenWidth;
namespace picture = platform::picture;

constexpr int kSampleRate = 48000;
// Times this close to a hundredth count as on it: sums of binary fractions land a hair off.
constexpr double kTolerance_cs = 1e-6;

// The drawing area with its frame, or the whole screen.
int rows_of(const ExportOptions& options) {
  return options.whole_screen ? kScreenHeight : core::kAreaBottom + 1;
}

picture::IndexedImage indexed_frame(const platform::Screen& screen, const ExportOptions& options) {
  picture::IndexedImage exact = picture::indexed_picture(screen, rows_of(options));
  return options.pixels ? exact : picture::monitor_indexed(exact, options.width);
}

picture::Size animation_size(const ExportOptions& options) {
  const int rows = rows_of(options);
  return options.pixels ? picture::Size{kScreenWidth, rows} : picture::monitor_size(rows, options.width);
}

}  // namespace

std::string picture_file(const platform::Screen& screen, const ExportOptions& options,
                         const std::string& source_name) {
  platform::image_files::PngNotes notes{.texts = {{"Title", source_name}}};
  if (!options.pixels)
    return platform::image_files::encode_monitor_png(screen, rows_of(options), options.width, notes);
  notes.pixel_width = picture::kPixelShapeWidth;
  notes.pixel_height = picture::kPixelShapeHeight;
  return platform::image_files::encode_png(indexed_frame(screen, options), notes);
}

SoundRecorder::SoundRecorder(platform::ReplacementFile& out, const std::string& extension,
                             const std::string& title)
    : synth_(kSampleRate), writer_(out, kSampleRate, extension, title) {}

void SoundRecorder::time_passes(double /*from_s*/, double to_s, const platform::Screen& /*screen*/) {
  // Every tone that starts before to_s has come by now.
  render_until(to_s);
}

void SoundRecorder::tone(const platform::Tone& tone) {
  synth_.add(tone);
  sounding_until_s_ = std::max(sounding_until_s_, tone.start_s + tone.duration_s);
}

void SoundRecorder::finish(double duration_s) {
  // Room for the fade after the last tone, so the file does not end in a click.
  render_until(std::max(duration_s, sounding_until_s_) + platform::audio::SquareSynth::kRampSeconds);
  writer_.close();
}

void SoundRecorder::render_until(double t_s) {
  const auto end = static_cast<std::int64_t>(std::ceil(t_s * kSampleRate));
  constexpr std::int64_t kChunk = 4800;
  float samples[kChunk];
  while (rendered_ < end) {
    const auto frames = static_cast<int>(std::min(kChunk, end - rendered_));
    synth_.render(static_cast<double>(rendered_) / kSampleRate, samples, frames);
    writer_.write(std::span<const float>(samples, static_cast<std::size_t>(frames)));
    rendered_ += frames;
  }
}

AnimationRecorder::AnimationRecorder(const ExportOptions& options, platform::image_files::GifSink out)
    : options_(options),
      animation_(animation_size(options), std::move(out),
                 options.pixels ? static_cast<double>(picture::kPixelShapeWidth) / picture::kPixelShapeHeight
                                : 1.0) {}

void AnimationRecorder::time_passes(double from_s, double to_s, const platform::Screen& screen) {
  if (recorded_ && screen.change_count() == recorded_change_) return;
  // The first hundredth of the animation's time that shows this screen, unless it comes too soon
  // after the frame before (then the screen shows later, merged into the frame that starts then).
  const double from_cs = from_s * 100 / options_.speed;
  const double to_cs = to_s * 100 / options_.speed;
  const int time_cs =
      std::max(static_cast<int>(std::ceil(from_cs - kTolerance_cs)), animation_.next_frame_cs());
  if (time_cs < to_cs - kTolerance_cs) record(time_cs, screen);
}

void AnimationRecorder::finish(double duration_s, const platform::Screen& screen) {
  const int end_cs = static_cast<int>(std::lround(duration_s * 100 / options_.speed));
  record(end_cs, screen);
  animation_.finish(end_cs);
}

void AnimationRecorder::record(int time_cs, const platform::Screen& screen) {
  animation_.add(time_cs, indexed_frame(screen, options_));
  recorded_ = true;
  recorded_change_ = screen.change_count();
}

}  // namespace app_export
