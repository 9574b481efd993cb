#include "platform/image_files/png_file.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <functional>
#include <stdexcept>

#include "platform/picture/paletted_picture.h"

namespace platform::image_files {
namespace {

constexpr int kCompressionLevel = 3;

void append(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

void flush_nothing(png_structp) {}

// Everything libpng needs for one picture, prepared before it runs: libpng reports failures by
// jumping back, past any C++ object that would need destroying.
struct PngJob {
  picture::Size size;
  int bit_depth = 8;
  int colour_type = PNG_COLOR_TYPE_RGB;
  std::vector<png_color> palette{};
  std::vector<png_text> texts{};
  bool shaped = false;
  png_uint_32 per_unit_x = 1, per_unit_y = 1;
  // Row y's bytes, asked for in order, one row at a time: a picture need not be whole in memory.
  std::function<const png_byte*(int y)> row{};
};

// Returns false when libpng failed.
bool run(const PngJob& job, std::string& out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &out, append, flush_nothing);
  // Pictures of drawings are flat areas of few colours: unfiltered rows at a light compression
  // take a quarter of the default's time for files about twice its size. For 8-bit indexed rows,
  // levels 1 to 3, the Sub and Up filters and the RLE strategy all take about the same time.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, kCompressionLevel);
  png_set_IHDR(png, info, static_cast<png_uint_32>(job.size.width), static_cast<png_uint_32>(job.size.height),
               job.bit_depth, job.colour_type, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (!job.palette.empty()) png_set_PLTE(png, info, job.palette.data(), static_cast<int>(job.palette.size()));
  if (job.shaped) png_set_pHYs(png, info, job.per_unit_x, job.per_unit_y, PNG_RESOLUTION_UNKNOWN);
  if (!job.texts.empty()) png_set_text(png, info, job.texts.data(), static_cast<int>(job.texts.size()));
  // Every index this writer is given lies in its palette; the check would read each pixel again.
  png_set_check_for_invalid_index(png, 0);
  png_write_info(png, info);
  for (int y = 0; y < job.size.height; ++y) png_write_row(png, job.row(y));
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

std::string encode(const PngJob& job) {
  std::string out;
  if (!run(job, out)) throw std::runtime_error("the PNG encoder failed");
  return out;
}

bool is_plain_text(const std::string& text) {
  return std::ranges::all_of(text, [](char c) {
    return static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F;
  });
}

// Rows one after the other, `stride` bytes each.
std::function<const png_byte*(int)> rows_of(const std::uint8_t* bytes, std::size_t stride) {
  return [bytes, stride](int y) { return bytes + static_cast<std::size_t>(y) * stride; };
}

}  // namespace

RgbaImage decode_png(const std::string& bytes) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0)
    throw std::runtime_error(image.message);
  image.format = PNG_FORMAT_RGBA;
  RgbaImage result{{static_cast<int>(image.width), static_cast<int>(image.height)}, {}};
  result.rgba.resize(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, result.rgba.data(), 0, nullptr) == 0) {
    png_image_free(&image);
    throw std::runtime_error(image.message);
  }
  return result;
}

std::string encode_png(const picture::RgbImage& image) {
  return encode(
      {.size = image.size, .row = rows_of(image.rgb.data(), static_cast<std::size_t>(image.size.width) * 3)});
}

std::string encode_png(const RgbaImage& image) {
  return encode({.size = image.size,
                 .colour_type = PNG_COLOR_TYPE_RGB_ALPHA,
                 .row = rows_of(image.rgba.data(), static_cast<std::size_t>(image.size.width) * 4)});
}

std::string encode_png(picture::PalettedPicture& image) {
  PngJob job{.size = image.size(), .colour_type = PNG_COLOR_TYPE_PALETTE};
  for (const Rgb& colour : image.palette()) job.palette.push_back(png_color{colour.r, colour.g, colour.b});
  job.row = [&image](int y) { return image.row(y); };
  return encode(job);
}

std::string encode_shaped_png(const Screen& screen, int rows, int width) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kScreenWidth) * kScreenHeight * 4);
  screen.to_rgba(rgba.data());
  if (auto paletted = picture::PalettedPicture::make(
          picture::indexed_picture(rgba.data(), rows, picture::screen_palette(screen)), width)) {
    return encode_png(*paletted);
  }
  return encode_png(picture::shaped_picture(rgba.data(), rows, width));
}

std::string encode_png(const picture::IndexedImage& image, const PngNotes& notes) {
  PngJob job{.size = image.size, .bit_depth = 4, .colour_type = PNG_COLOR_TYPE_PALETTE};
  for (const Rgb& colour : image.palette) job.palette.push_back(png_color{colour.r, colour.g, colour.b});
  // A pixel of width w and height h: h pixels to a unit across for every w down.
  job.shaped = notes.pixel_width != notes.pixel_height;
  job.per_unit_x = static_cast<png_uint_32>(notes.pixel_height);
  job.per_unit_y = static_cast<png_uint_32>(notes.pixel_width);
  for (const auto& [keyword, text] : notes.texts) {
    png_text chunk{};
    // Plain ASCII fits the simple text chunk; anything else goes in the international one (UTF-8).
    chunk.compression = is_plain_text(text) ? PNG_TEXT_COMPRESSION_NONE : PNG_ITXT_COMPRESSION_NONE;
    chunk.key = const_cast<char*>(keyword.c_str());
    chunk.text = const_cast<char*>(text.c_str());
    chunk.text_length = text.size();
    job.texts.push_back(chunk);
  }
  // Two pixels a byte, the first in the high half.
  const auto stride = static_cast<std::size_t>(image.size.width + 1) / 2;
  std::vector<png_byte> packed(stride * static_cast<std::size_t>(image.size.height));
  for (int y = 0; y < image.size.height; ++y) {
    for (int x = 0; x < image.size.width; ++x) {
      const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(image.size.width) +
                             static_cast<std::size_t>(x);
      const auto nibble = static_cast<png_byte>((image.indices[at] & 15) << (x % 2 == 0 ? 4 : 0));
      packed[static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x) / 2] |= nibble;
    }
  }
  job.row = rows_of(packed.data(), stride);
  return encode(job);
}

}  // namespace platform::image_files
