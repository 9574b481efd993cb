#pragma once
// An animated, looping GIF of the screen's pictures over time. The only place that knows giflib.
//
// Frames are written out as soon as their length is known, so an animation of any length needs the
// memory of a few pictures only. Each frame holds only the rectangle that changed since the frame before, in
// the 16-colour palette of its moment. Delays are in hundredths of a second, and never shorter than
// kShortestDelay_cs: browsers show shorter ones as a tenth of a second, so pictures that come
// closer together are merged into one frame. The last picture is held kLastFrameHold_cs longer
// than its own time, so the finished drawing stays in view before the loop starts again. A picture
// shown longer than one frame can last (kLongestDelay_cs) goes on in further frames of one unchanged
// pixel each.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/picture/indexed_picture.h"

namespace platform::image_files {

// Where the file's bytes go, in order. What it throws comes out of add or finish.
using GifSink = std::function<void(std::string_view bytes)>;

class GifAnimation {
 public:
  static constexpr int kShortestDelay_cs = 2;
  static constexpr int kLastFrameHold_cs = 300;
  static constexpr int kLongestDelay_cs = 65535;  // what a frame's 16-bit delay holds

  // Every picture added must have this size. pixel_aspect: the width of a pixel over its height as
  // the screen showed it, recorded for viewers that honour it; 1 for square pixels (not recorded).
  GifAnimation(picture::Size size, GifSink out, double pixel_aspect = 1);
  ~GifAnimation();
  GifAnimation(const GifAnimation&) = delete;
  GifAnimation& operator=(const GifAnimation&) = delete;

  // The earliest time at which the next picture gets a frame of its own; one added sooner
  // replaces the last one, keeping its start.
  int next_frame_cs() const;

  // The picture shown from time_cs (hundredths of a second from the start of the animation) on.
  // Times never go back. Throws std::invalid_argument for a picture of another size.
  void add(int time_cs, const picture::IndexedImage& image);

  // The frames so far, the last picture added counted once.
  int frame_count() const;

  // Writes the rest of the animation: the last picture shown until end_cs, then held. Nothing can
  // be added afterwards. Throws std::logic_error when no picture was added, std::runtime_error when
  // the encoder fails.
  void finish(int end_cs);

  // The pixel aspect byte of the file's screen descriptor for a pixel of this shape; 0 for square.
  static std::uint8_t aspect_byte(double pixel_aspect);

 private:
  struct Frame {
    picture::Rect area;
    std::vector<std::uint8_t> indices;  // area's pixels, row-major
    picture::Palette palette{};
    int delay_cs = 0;
  };
  class Encoder;
  // Makes the pending picture a frame lasting until end_cs, and writes the frame before it.
  void settle(int end_cs);
  void write(Frame& frame);

  picture::Size size_;
  GifSink out_;
  std::uint8_t aspect_byte_;
  std::unique_ptr<Encoder> encoder_;
  std::optional<Frame> held_;  // the last frame made: its delay may still grow
  int written_frames_ = 0;
  picture::IndexedImage shown_;  // the picture the frames made end with
  picture::Palette global_palette_{};
  picture::IndexedImage pending_;
  int pending_cs_ = 0;
  bool has_pending_ = false;
};

}  // namespace platform::image_files
