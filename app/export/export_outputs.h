#pragma once
// What an export writes, made from what the replay shows and sounds as it goes.
#include <cstdint>
#include <string>

#include "export/drawing_replay.h"
#include "export/export_command.h"
#include "platform/audio/square_synth.h"
#include "platform/files/replacement_file.h"
#include "platform/image_files/gif_animation.h"
#include "platform/screen/screen.h"
#include "platform/sound_files/sound_file.h"

namespace app_export {

// The PNG of the screen as the options ask; source_name goes into an exact picture's notes.
std::string picture_file(const platform::Screen& screen, const ExportOptions& options,
                         const std::string& source_name);

// The sound of the replay's tones, written to `out` as the replay goes on, in the format the
// extension names and titled `title`: the replay's length, or longer while its last tone still sounds.
class SoundRecorder : public ReplayWatcher {
 public:
  SoundRecorder(platform::ReplacementFile& out, const std::string& extension, const std::string& title);

  void time_passes(double from_s, double to_s, const platform::Screen& screen) override;
  void tone(const platform::Tone& tone) override;
  // Writes the rest and completes the file.
  void finish(double duration_s);

 private:
  // Writes the samples before t_s.
  void render_until(double t_s);

  platform::audio::SquareSynth synth_;
  platform::sound_files::SoundWriter writer_;
  std::int64_t rendered_ = 0;  // samples written
  double sounding_until_s_ = 0;
};

// The animation of the screen as the replay goes on, written to `out` as it goes: one frame a
// change at most every hundredth of a second of the animation's time.
class AnimationRecorder : public ReplayWatcher {
 public:
  AnimationRecorder(const ExportOptions& options, platform::image_files::GifSink out);

  void time_passes(double from_s, double to_s, const platform::Screen& screen) override;
  // Writes the rest, ending with the screen's last picture at the replay's end.
  void finish(double duration_s, const platform::Screen& screen);
  int frame_count() const { return animation_.frame_count(); }

 private:
  void record(int time_cs, const platform::Screen& screen);

  ExportOptions options_;
  platform::image_files::GifAnimation animation_;
  bool recorded_ = false;
  std::uint64_t recorded_change_ = 0;
};

}  // namespace app_export
