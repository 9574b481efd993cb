/*
 * Writes timed pictures as a looping GIF, cutting frames down to the area that changed while the
 * palette stays the same. A picture given to add waits in pending_ until one comes at least
 * kShortestDelay_cs later; settle then fixes its delay, compares it with shown_ and keeps the cut
 * in held_, whose delay may still grow. write passes a held frame to Encoder, which drives the GIF
 * library and sends its bytes to the sink. finish flushes both stages, closes the encoder and
 * comes last.
 */
#include "platform/image_files/gif_animation.h"

#include <gif_lib.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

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
    // The scan from the right needs no lower bound, since the row is known to differ at first.
    int last = width - 1;
    while (a[last] == b[last]) --last;
    left = std::min(left, first);
    right = std::max(right, last);
    if (top < 0) top = y;
    bottom = y;
  }
  if (top < 0) return {};
  // The four edges are inclusive: changes at (3, 2) and (7, 5) give x 3, y 2, width 5 and height
  // 4.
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

}  // namespace

class GifAnimation::Encoder {
 public:
  explicit Encoder(GifSink& out) : out_(out) {
    int error = 0;
    gif_ = EGifOpen(this, append, &error);
    if (!gif_) fail(error);
    EGifSetGifVersion(gif_, true);
  }
  ~Encoder() {
    // gif_ is still set only when close() has not run, as after an exception. append catches what
    // the sink throws, so it does not leave the destructor.
    if (gif_) EGifCloseFile(gif_, nullptr);
  }
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;

  void start(picture::Size size, const ColourMap& global, std::uint8_t aspect_byte) {
    // Has to be set before the screen descriptor is put, because it is written as part of it.
    gif_->AspectByte = aspect_byte;
    check(EGifPutScreenDesc(gif_, size.width, size.height, 4, 0, global.map));
    // Loop for ever.
    static constexpr GifByteType kLoopName[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static constexpr GifByteType kLoopForever[] = {1, 0, 0};
    check(EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE));
    check(EGifPutExtensionBlock(gif_, sizeof kLoopName, kLoopName));
    check(EGifPutExtensionBlock(gif_, sizeof kLoopForever, kLoopForever));
    check(EGifPutExtensionTrailer(gif_));
  }

  void frame(const Rect& area, const std::uint8_t* pixels, int delay_cs, const ColourMap* local) {
    GraphicsControlBlock control{};
    // Leaves the earlier frames' pixels standing, which a frame that covers only the changed area
    // depends on.
    control.DisposalMode = DISPOSE_DO_NOT;
    control.DelayTime = delay_cs;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    const auto length = EGifGCBToExtension(&control, extension);
    check(EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension));
    check(
        EGifPutImageDesc(gif_, area.x, area.y, area.width, area.height, false, local ? local->map : nullptr));
    for (int y = 0; y < area.height; ++y) {
      // The library takes the line as writable but only reads it.
      auto* line = const_cast<GifPixelType*>(pixels + static_cast<std::ptrdiff_t>(y) * area.width);
      check(EGifPutLine(gif_, line, area.width));
    }
  }

  void close() {
    int error = 0;
    const int result = EGifCloseFile(gif_, &error);
    // The library has let go of the handle, so it is cleared before anything can throw and the
    // destructor does not close it again.
    gif_ = nullptr;
    if (failure_) std::rethrow_exception(failure_);
    if (result != GIF_OK) fail(error);
  }

 private:
  // The sink's failure goes round the library, which only sees a short write.
  static int append(GifFileType* gif, const GifByteType* data, int length) {
    Encoder& encoder = *static_cast<Encoder*>(gif->UserData);
    if (encoder.failure_) return 0;
    try {
      encoder.out_(std::string_view(reinterpret_cast<const char*>(data), static_cast<std::size_t>(length)));
    } catch (...) {
      // An exception must not run through the library's C code, so it is kept here, and check or
      // close throws it again once the library call has returned.
      encoder.failure_ = std::current_exception();
      return 0;
    }
    return length;
  }
  void check(int result) const {
    if (failure_) std::rethrow_exception(failure_);
    if (result != GIF_OK) fail(gif_->Error);
  }
  [[noreturn]] static void fail(int error) {
    const char* text = GifErrorString(error);
    throw std::runtime_error(std::string("the GIF encoder failed: ") + (text ? text : "unknown error"));
  }

  GifSink& out_;
  std::exception_ptr failure_;
  GifFileType* gif_ = nullptr;
};

GifAnimation::GifAnimation(picture::Size size, GifSink out, double pixel_aspect)
    : size_(size), out_(std::move(out)), aspect_byte_(aspect_byte(pixel_aspect)) {}

GifAnimation::~GifAnimation() = default;

std::uint8_t GifAnimation::aspect_byte(double pixel_aspect) {
  // The byte N stands for a pixel (N + 15) / 64 as wide as it is high.
  if (std::abs(pixel_aspect - 1) < 1e-9) return 0;
  // A pixel aspect of 0.75 gives 48 - 15 = 33. The lower bound of 1 keeps a very narrow pixel from
  // becoming 0, the byte returned above for square ones.
  return static_cast<std::uint8_t>(std::clamp(std::lround(pixel_aspect * 64 - 15), 1L, 255L));
}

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
  // A picture that comes before next_frame_cs() takes the pending one's place but keeps its start
  // time, so a run of fast pictures cannot put the frame off for ever.
  pending_ = image;
  has_pending_ = true;
}

// Counts the pending picture as a frame of its own, though settle may yet fold it into held_. The
// extra frames that write adds for a long delay are not counted.
int GifAnimation::frame_count() const { return written_frames_ + (held_ ? 1 : 0) + (has_pending_ ? 1 : 0); }

void GifAnimation::settle(int end_cs) {
  const int delay_cs = std::max(end_cs - pending_cs_, 0);
  Rect area{0, 0, size_.width, size_.height};
  // Indices can be compared only under one palette; after a palette change the whole picture is
  // kept.
  if (held_ && pending_.palette == shown_.palette) {
    area = changed_area(shown_, pending_);
    if (area.width == 0) {
      held_->delay_cs += delay_cs;  // nothing new to show: the frame before stays longer
      return;
    }
  }
  // Only now is the held frame's delay final, since a picture that needs its own frame follows it.
  if (held_) write(*held_);
  held_ = Frame{area, cut(pending_, area), pending_.palette, delay_cs};
  shown_ = pending_;
}

void GifAnimation::write(Frame& frame) {
  if (!encoder_) {
    encoder_ = std::make_unique<Encoder>(out_);
    // The first frame's palette becomes the file's global one; a later frame with another palette
    // carries its own map.
    global_palette_ = frame.palette;
    encoder_->start(size_, ColourMap(frame.palette), aspect_byte_);
  }
  std::optional<ColourMap> local;
  if (frame.palette != global_palette_) local.emplace(frame.palette);
  const ColourMap* colours = local ? &*local : nullptr;
  encoder_->frame(frame.area, frame.indices.data(), std::min(frame.delay_cs, kLongestDelay_cs), colours);
  // What a frame cannot hold goes on in frames that change nothing: the frame's own first pixel.
  const Rect same{frame.area.x, frame.area.y, 1, 1};
  // With D for kLongestDelay_cs, a delay of 2D + 5 is written as D, D and 5.
  for (int rest = frame.delay_cs - kLongestDelay_cs; rest > 0; rest -= kLongestDelay_cs)
    encoder_->frame(same, frame.indices.data(), std::min(rest, kLongestDelay_cs), colours);
  ++written_frames_;
}

void GifAnimation::finish(int end_cs) {
  if (!has_pending_) throw std::logic_error("an animation without pictures");
  settle(end_cs);
  has_pending_ = false;
  // held_ is set here in either case, as settle has lengthened the held frame or put a new one in
  // its place.
  held_->delay_cs += kLastFrameHold_cs;
  write(*held_);
  held_.reset();
  encoder_->close();
}

}  // namespace platform::image_files
