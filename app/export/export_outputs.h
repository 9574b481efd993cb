#pragma once
// What an export writes, made from what the replay showed and sounded.
#include <string>
#include <vector>

#include "export/export_command.h"
#include "platform/host/host.h"
#include "platform/image_files/gif_animation.h"
#include "platform/screen/screen.h"

namespace app_export {

// The PNG of the screen as the options ask; source_name goes into an exact picture's notes.
std::string picture_file(const platform::Screen& screen, const ExportOptions& options,
                         const std::string& source_name);

// The sound of the tones (times from the replay's start) in the format the extension names: the
// replay's length, or longer while its last tone still sounds.
std::string sound_file(const std::vector<platform::Tone>& tones, double duration_s,
                       const std::string& extension);

// Builds the animation from the screen as the replay goes on, one frame a change at most every
// hundredth of a second of the animation's time.
class AnimationRecorder {
 public:
  explicit AnimationRecorder(const ExportOptions& options);

  // For the replay's watcher: the screen is shown from from_s to to_s of the replay.
  void watch(double from_s, double to_s, const platform::Screen& screen);
  // The animation, ending with the screen's last picture at the replay's end.
  std::string finish(double duration_s, const platform::Screen& screen);
  int frame_count() const { return animation_.frame_count(); }

 private:
  void record(int time_cs, const platform::Screen& screen);

  ExportOptions options_;
  platform::image_files::GifAnimation animation_;
  bool recorded_ = false;
  std::uint64_t recorded_change_ = 0;
};

}  // namespace app_export
