#pragma once
// PNG files of the screen's pictures. The only place that knows libpng.
#include <string>
#include <utility>
#include <vector>

#include "platform/picture/indexed_picture.h"
#include "platform/picture/paletted_picture.h"
#include "platform/picture/still_picture.h"
#include "platform/screen/screen.h"

namespace platform::image_files {

// What a PNG says about its picture besides the pixels.
struct PngNotes {
  // The shape of one pixel, width to height, for viewers that honour it (a pHYs chunk).
  int pixel_width = 1;
  int pixel_height = 1;
  // Keyword and text pairs (text chunks); the text may be any UTF-8.
  std::vector<std::pair<std::string, std::string>> texts{};
};

// A picture with transparency, for pictures that are not the screen's.
struct RgbaImage {
  picture::Size size;
  std::vector<std::uint8_t> rgba;  // row-major, bytes R, G, B, alpha
};

// The picture in a PNG's bytes, whatever its format; throws std::runtime_error naming what is wrong
// when they are no readable PNG.
RgbaImage decode_png(const std::string& bytes);

// The bytes of a truecolour PNG of the picture.
std::string encode_png(const picture::RgbImage& image, const PngNotes& notes = {});
std::string encode_png(const RgbaImage& image);

// The bytes of an 8-bit indexed PNG of the picture, with its palette.
std::string encode_png(const picture::PalettedPicture& image, const PngNotes& notes = {});

// The bytes of a 4-bit indexed PNG of the picture, with its 16-colour palette.
std::string encode_png(const picture::IndexedImage& image, const PngNotes& notes);

// The bytes of a PNG of the top `rows` rows of the screen as monitor_picture(rows, width) shows
// them (see still_picture.h): indexed when the picture allows (see paletted_picture.h), which
// about halves the file, else truecolour.
std::string encode_monitor_png(const Screen& screen, int rows, int width, const PngNotes& notes = {});

}  // namespace platform::image_files
