/*
 * Times the gaps between a device's requests and latches a flag once one is too long.
 */
#include "platform/audio/stall_watch.h"

#include "platform/audio/tone_placement.h"

namespace platform::audio {

StallWatch::StallWatch(int sample_rate, int buffer_frames)
    : rate_(sample_rate),
      longest_gap_s_(2.0 * buffer_frames / sample_rate),
      settled_from_(static_cast<std::int64_t>(TonePlacement::kSettlingSeconds * sample_rate)) {}

void StallWatch::asked(double now_s, int frames) {
  // While asked_ is 0 the first request is not measured against the initial last_asked_s_.
  if (asked_ > settled_from_ && now_s - last_asked_s_ > longest_gap_s_) {
    stalled_.store(true, std::memory_order_relaxed);
  }
  last_asked_s_ = now_s;
  asked_ += frames;
}

}  // namespace platform::audio
