#pragma once
// When to show the screen: a changed frame at most once per display frame, and only when
// something changed (or the window or page needs repainting). Keeps figures on how it went, for
// the speed measurements.
#include <cstdint>
#include <optional>

namespace platform::picture {

struct PresentStats {
  double frame_s = 0;                  // the display's frame length the pacing follows
  std::uint64_t frames = 0;            // frames presented
  std::uint64_t repaints = 0;          // of which repainted the whole window
  std::uint64_t unchanged_frames = 0;  // of which showed an unchanged screen
  double first_frame_s = -1;           // host time the first frame was shown, -1 before it
  double longest_wait_s = 0;           // longest from seeing a change to showing it (no repaint)
  double longest_repaint_s = 0;        // longest time a whole-window repaint took
};

class FramePacer {
 public:
  explicit FramePacer(double frame_s);

  // Looks at the screen's change counter at host time now_s; true when a frame is due now.
  bool due(std::uint64_t changes, double now_s);
  // A frame showing `changes` was drawn from began_s and shown at shown_s.
  void presented(std::uint64_t changes, double began_s, double shown_s);
  // The window lost its contents (shown, resized, exposed): repaint even without a change.
  void repaint();
  // Whether the frame now due must repaint the whole window.
  bool repainting() const { return repaint_; }
  // When the frame waiting to be shown becomes due; nothing when none is waiting.
  std::optional<double> next_due_s() const;

  const PresentStats& stats() const { return stats_; }

 private:
  double frame_s_;
  std::optional<std::uint64_t> shown_;  // change counter of the frame on the window
  bool repaint_ = true;
  std::optional<double> waiting_since_s_;
  double last_present_s_ = 0;
  PresentStats stats_;
};

}  // namespace platform::picture
