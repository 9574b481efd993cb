#include "export/export_outputs.h"

#include <algorithm>
#include <cmath>

#include "core/drawing_area.h"
#include "platform/audio/square_synth.h"
#include "platform/image_files/png_file.h"
#include "platform/picture/indexed_picture.h"
#include "platform/picture/still_picture.h"
#include "platform/sound_files/sound_file.h"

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

std::string sound_file(const std::vector<platform::Tone>& tones, double duration_s,
                       const std::string& extension) {
  double end_s = duration_s;
  for (const platform::Tone& tone : tones) end_s = std::max(end_s, tone.start_s + tone.duration_s);
  // Room for the fade after the last tone, so the file does not end in a click.
  end_s += platform::audio::SquareSynth::kRampSeconds;
  platform::audio::SquareSynth synth(kSampleRate);
  for (const platform::Tone& tone : tones) synth.add(tone);
  std::vector<float> samples(static_cast<std::size_t>(std::ceil(end_s * kSampleRate)));
  constexpr int kChunk = 4800;
  for (std::size_t at = 0; at < samples.size(); at += kChunk) {
    const int frames = static_cast<int>(std::min<std::size_t>(kChunk, samples.size() - at));
    synth.render(static_cast<double>(at) / kSampleRate, samples.data() + at, frames);
  }
  return platform::sound_files::encode_sound(samples, kSampleRate, extension);
}

AnimationRecorder::AnimationRecorder(const ExportOptions& options)
    : options_(options), animation_(animation_size(options)) {}

void AnimationRecorder::watch(double from_s, double to_s, const platform::Screen& screen) {
  if (recorded_ && screen.change_count() == recorded_change_) return;
  // The first hundredth of the animation's time that shows this screen, unless it comes too soon
  // after the frame before (then the screen shows later, merged into the frame that starts then).
  const double from_cs = from_s * 100 / options_.speed;
  const double to_cs = to_s * 100 / options_.speed;
  const int time_cs =
      std::max(static_cast<int>(std::ceil(from_cs - kTolerance_cs)), animation_.next_frame_cs());
  if (time_cs < to_cs - kTolerance_cs) record(time_cs, screen);
}

std::string AnimationRecorder::finish(double duration_s, const platform::Screen& screen) {
  const int end_cs = static_cast<int>(std::lround(duration_s * 100 / options_.speed));
  record(end_cs, screen);
  return animation_.finish(end_cs);
}

void AnimationRecorder::record(int time_cs, const platform::Screen& screen) {
  animation_.add(time_cs, indexed_frame(screen, options_));
  recorded_ = true;
  recorded_change_ = screen.change_count();
}

}  // namespace app_export
