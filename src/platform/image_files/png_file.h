#pragma once
// PNG files of the screen's pictures. The only place that knows libpng.
#include <string>
#include <utility>
#include <vector>

#include "platform/picture/indexed_picture.h"
#include "platform/picture/still_picture.h"

namespace platform::image_files {

// What an indexed PNG says about its picture besides the pixels.
struct PngNotes {
  // The shape of one pixel, width to height, for viewers that honour it (a pHYs chunk).
  int pixel_width = 1;
  int pixel_height = 1;
  // Keyword and text pairs (text chunks); the text may be any UTF-8.
  std::vector<std::pair<std::string, std::string>> texts{};
};

// The bytes of a truecolour PNG of the picture.
std::string encode_png(const picture::RgbImage& image);

// The bytes of a 4-bit indexed PNG of the picture, with its 16-colour palette.
std::string encode_png(const picture::IndexedImage& image, const PngNotes& notes);

}  // namespace platform::image_files
