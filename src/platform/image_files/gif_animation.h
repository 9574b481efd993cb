#pragma once
// An animated, looping GIF of the screen's pictures over time. The only place that knows giflib.
//
// Each frame holds only the rectangle that changed since the frame before, in the 16-colour
// palette of its moment. Delays are in hundredths of a second, and never shorter than
// kShortestDelay_cs: browsers show shorter ones as a tenth of a second, so pictures that come
// closer together are merged into one frame. The last picture is held kLastFrameHold_cs longer
// than its own time, so the finished drawing stays in view before the loop starts again.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/picture/indexed_picture.h"

namespace platform::image_files {

class GifAnimation {
 public:
  static constexpr int kShortestDelay_cs = 2;
  static constexpr int kLastFrameHold_cs = 300;

  // Every picture added must have this size.
  explicit GifAnimation(picture::Size size);

  // The earliest time at which the next picture gets a frame of its own; one added sooner
  // replaces the last one, keeping its start.
  int next_frame_cs() const;

  // The picture shown from time_cs (hundredths of a second from the start of the animation) on.
  // Times never go back. Throws std::invalid_argument for a picture of another size.
  void add(int time_cs, const picture::IndexedImage& image);

  // The frames so far, the last picture added counted once.
  int frame_count() const;

  // The bytes of the animation: the last picture shown until end_cs, then held. Nothing can be
  // added afterwards. Throws std::logic_error when no picture was added, std::runtime_error when
  // the encoder fails.
  std::string finish(int end_cs);

 private:
  struct Frame {
    picture::Rect area;
    std::vector<std::uint8_t> indices;  // area's pixels, row-major
    picture::Palette palette{};
    int delay_cs = 0;
  };
  // Stores the pending picture as a frame lasting until end_cs.
  void settle(int end_cs);

  picture::Size size_;
  std::vector<Frame> frames_;
  picture::IndexedImage shown_;  // the picture the stored frames end with
  picture::IndexedImage pending_;
  int pending_cs_ = 0;
  bool has_pending_ = false;
};

}  // namespace platform::image_files
