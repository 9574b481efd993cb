#include "platform/image_files/gif_animation.h"

#include <gif_lib.h>

#include <algorithm>
#include <stdexcept>

namespace platform::image_files {
namespace {

using picture::IndexedImage;
using picture::Rect;

// The smallest rectangle holding every pixel that differs; empty when none does.
Rect changed_area(const IndexedImage& before, const IndexedImage& after) {
  const int width = after.size.width;
  int left = width, right = -1, top = -1, bottom = -1;
  for (int y = 0; y < after.size.height; ++y) {
    const auto row = static_cast<std::ptrdiff_t>(y) * width;
    const auto* a = before.indices.data() + row;
    const auto* b = after.indices.data() + row;
    int first = 0;
    while (first < width && a[first] == b[first]) ++first;
    if (first == width) continue;
    int last = width - 1;
    while (a[last] == b[last]) --last;
    left = std::min(left, first);
    right = std::max(right, last);
    if (top < 0) top = y;
    bottom = y;
  }
  if (top < 0) return {};
  return {left, top, right - left + 1, bottom - top + 1};
}

std::vector<std::uint8_t> cut(const IndexedImage& image, const Rect& area) {
  std::vector<std::uint8_t> pixels;
  pixels.reserve(static_cast<std::size_t>(area.width) * static_cast<std::size_t>(area.height));
  for (int y = area.y; y < area.y + area.height; ++y) {
    const auto start = image.indices.begin() + static_cast<std::ptrdiff_t>(y) * image.size.width + area.x;
    pixels.insert(pixels.end(), start, start + area.width);
  }
  return pixels;
}

int append(GifFileType* gif, const GifByteType* data, int length) {
  static_cast<std::string*>(gif->UserData)
      ->append(reinterpret_cast<const char*>(data), static_cast<std::size_t>(length));
  return length;
}

// A colour map owned here, freed with the encoder's help.
struct ColourMap {
  explicit ColourMap(const picture::Palette& palette) : map(GifMakeMapObject(16, nullptr)) {
    if (!map) throw std::runtime_error("out of memory for a GIF colour map");
    for (std::size_t i = 0; i < palette.size(); ++i)
      map->Colors[i] = {palette[i].r, palette[i].g, palette[i].b};
  }
  ~ColourMap() { GifFreeMapObject(map); }
  ColourMap(const ColourMap&) = delete;
  ColourMap& operator=(const ColourMap&) = delete;
  ColorMapObject* map;
};

class Encoder {
 public:
  explicit Encoder(std::string& out) {
    int error = 0;
    gif_ = EGifOpen(&out, append, &error);
    if (!gif_) fail(error);
    EGifSetGifVersion(gif_, true);
  }
  ~Encoder() {
    if (gif_) EGifCloseFile(gif_, nullptr);
  }
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;

  void start(picture::Size size, const ColourMap& global) {
    check(EGifPutScreenDesc(gif_, size.width, size.height, 4, 0, global.map));
    // Loop for ever.
    static constexpr GifByteType kLoopName[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static constexpr GifByteType kLoopForever[] = {1, 0, 0};
    check(EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE));
    check(EGifPutExtensionBlock(gif_, sizeof kLoopName, kLoopName));
    check(EGifPutExtensionBlock(gif_, sizeof kLoopForever, kLoopForever));
    check(EGifPutExtensionTrailer(gif_));
  }

  void frame(const Rect& area, std::vector<std::uint8_t>& pixels, int delay_cs, const ColourMap* local) {
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.DelayTime = delay_cs;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    const auto length = EGifGCBToExtension(&control, extension);
    check(EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension));
    check(
        EGifPutImageDesc(gif_, area.x, area.y, area.width, area.height, false, local ? local->map : nullptr));
    for (int y = 0; y < area.height; ++y) {
      check(EGifPutLine(gif_, pixels.data() + static_cast<std::ptrdiff_t>(y) * area.width, area.width));
    }
  }

  void close() {
    int error = 0;
    const int result = EGifCloseFile(gif_, &error);
    gif_ = nullptr;
    if (result != GIF_OK) fail(error);
  }

 private:
  void check(int result) const {
    if (result != GIF_OK) fail(gif_->Error);
  }
  [[noreturn]] static void fail(int error) {
    const char* text = GifErrorString(error);
    throw std::runtime_error(std::string("the GIF encoder failed: ") + (text ? text : "unknown error"));
  }

  GifFileType* gif_ = nullptr;
};

}  // namespace

GifAnimation::GifAnimation(picture::Size size) : size_(size) {}

int GifAnimation::next_frame_cs() const { return has_pending_ ? pending_cs_ + kShortestDelay_cs : 0; }

void GifAnimation::add(int time_cs, const IndexedImage& image) {
  if (image.size != size_ || image.indices.size() != static_cast<std::size_t>(size_.width) *
                                                         static_cast<std::size_t>(size_.height)) {
    throw std::invalid_argument("a picture of another size than the animation's");
  }
  if (has_pending_ && time_cs >= next_frame_cs()) {
    settle(time_cs);
    pending_cs_ = time_cs;
  } else if (!has_pending_) {
    pending_cs_ = time_cs;
  }
  pending_ = image;
  has_pending_ = true;
}

int GifAnimation::frame_count() const { return static_cast<int>(frames_.size()) + (has_pending_ ? 1 : 0); }

void GifAnimation::settle(int end_cs) {
  const int delay_cs = std::max(end_cs - pending_cs_, 0);
  const bool first = frames_.empty();
  Rect area{0, 0, size_.width, size_.height};
  if (!first && pending_.palette == shown_.palette) {
    area = changed_area(shown_, pending_);
    if (area.width == 0) {
      frames_.back().delay_cs += delay_cs;  // nothing new to show: the frame before stays longer
      return;
    }
  }
  frames_.push_back(Frame{area, cut(pending_, area), pending_.palette, delay_cs});
  shown_ = pending_;
}

std::string GifAnimation::finish(int end_cs) {
  if (!has_pending_) throw std::logic_error("an animation without pictures");
  settle(end_cs);
  has_pending_ = false;
  frames_.back().delay_cs += kLastFrameHold_cs;

  std::string out;
  Encoder encoder(out);
  const ColourMap global(frames_.front().palette);
  encoder.start(size_, global);
  for (Frame& frame : frames_) {
    if (frame.palette == frames_.front().palette) {
      encoder.frame(frame.area, frame.indices, frame.delay_cs, nullptr);
    } else {
      const ColourMap local(frame.palette);
      encoder.frame(frame.area, frame.indices, frame.delay_cs, &local);
    }
  }
  encoder.close();
  return out;
}

}  // namespace platform::image_files
