/*
 * Paces frames: due() notes when a change was first seen, presented() clears that and restarts the
 * frame interval, and next_due_s() knows only of a wait that due() has noted.
 */
#include "platform/picture/frame_pacer.h"

#include <algorithm>

namespace platform::picture {

FramePacer::FramePacer(double frame_s) : frame_s_(frame_s) { stats_.frame_s = frame_s; }

bool FramePacer::due(std::uint64_t changes, double now_s) {
  if (shown_ == changes && !repaint_) return false;
  if (!waiting_since_s_) waiting_since_s_ = now_s;
  return stats_.frames == 0 || now_s >= last_present_s_ + frame_s_;
}

void FramePacer::presented(std::uint64_t changes, double began_s, double shown_s) {
  if (shown_ == changes) ++stats_.unchanged_frames;
  if (stats_.frames == 0) stats_.first_frame_s = shown_s;
  ++stats_.frames;
  if (repaint_) {
    ++stats_.repaints;
    stats_.longest_repaint_s = std::max(stats_.longest_repaint_s, shown_s - began_s);
  } else if (waiting_since_s_) {
    stats_.longest_wait_s = std::max(stats_.longest_wait_s, shown_s - *waiting_since_s_);
  }
  waiting_since_s_.reset();
  shown_ = changes;
  repaint_ = false;
  // Counted from the start of drawing, so drawing time does not stretch the interval: with frame_s
  // 0.02, a frame begun at 1.00 and shown at 1.01 makes the next due at 1.02.
  last_present_s_ = began_s;
}

void FramePacer::repaint() { repaint_ = true; }

std::optional<double> FramePacer::next_due_s() const {
  if (!waiting_since_s_) return std::nullopt;
  return stats_.frames == 0 ? *waiting_since_s_ : last_present_s_ + frame_s_;
}

}  // namespace platform::picture
