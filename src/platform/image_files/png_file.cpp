#include "platform/image_files/png_file.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <functional>
#include <stdexcept>

#include "platform/picture/paletted_picture.h"

namespace platform::image_files {
namespace {

// Pictures of drawings are flat areas of few colours: unfiltered rows at a light compression take
// a quarter of the default's time for files about twice its size.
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
  bool pixel_shape = false;
  png_uint_32 per_unit_x = 1, per_unit_y = 1;
  // Row y's bytes, one a pixel's channel or palette index; `buffer` may hold them, and still holds
  // what the call for row y - 1 put there. Called for each row in turn.
  std::function<const png_byte*(int y, png_byte* buffer)> row{};
};

std::size_t buffer_bytes(const PngJob& job) {
  const std::size_t channels = job.colour_type == PNG_COLOR_TYPE_RGB         ? 3
                               : job.colour_type == PNG_COLOR_TYPE_RGB_ALPHA ? 4
                                                                             : 1;
  return static_cast<std::size_t>(job.size.width) * channels;
}

// Returns false when libpng failed.
bool write_png(const PngJob& job, png_byte* buffer, std::string& out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &out, append, flush_nothing);
  png_set_compression_level(png, kCompressionLevel);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_IHDR(png, info, static_cast<png_uint_32>(job.size.width), static_cast<png_uint_32>(job.size.height),
               job.bit_depth, job.colour_type, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (!job.palette.empty()) png_set_PLTE(png, info, job.palette.data(), static_cast<int>(job.palette.size()));
  if (job.pixel_shape) png_set_pHYs(png, info, job.per_unit_x, job.per_unit_y, PNG_RESOLUTION_UNKNOWN);
  if (!job.texts.empty()) png_set_text(png, info, job.texts.data(), static_cast<int>(job.texts.size()));
  png_write_info(png, info);
  // Rows of a byte a pixel, packed into the bit depth by libpng.
  if (job.bit_depth < 8) png_set_packing(png);
  for (int y = 0; y < job.size.height; ++y) png_write_row(png, job.row(y, buffer));
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

std::string encode(const PngJob& job) {
  std::vector<png_byte> buffer(buffer_bytes(job));
  std::string out;
  if (!write_png(job, buffer.data(), out)) throw std::runtime_error("the PNG encoder failed");
  return out;
}

bool is_plain_text(const std::string& text) {
  return std::ranges::all_of(text, [](char c) {
    return static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F;
  });
}

// A job for the picture with the notes; the texts point into `notes`, which must outlive it.
PngJob job_with(picture::Size size, const PngNotes& notes) {
  PngJob job{.size = size};
  // A pixel of width w and height h: h pixels to a unit across for every w down.
  job.pixel_shape = notes.pixel_width != notes.pixel_height;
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
  return job;
}

void set_palette(PngJob& job, const auto& colours) {
  job.colour_type = PNG_COLOR_TYPE_PALETTE;
  for (const Rgb& colour : colours) job.palette.push_back(png_color{colour.r, colour.g, colour.b});
}

// The rows of a picture whole in memory, `row_bytes` each, one after the other.
auto rows_of(const std::uint8_t* bytes, std::size_t row_bytes) {
  return [bytes, row_bytes](int y, png_byte*) { return bytes + static_cast<std::size_t>(y) * row_bytes; };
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

std::string encode_png(const picture::RgbImage& image, const PngNotes& notes) {
  PngJob job = job_with(image.size, notes);
  job.row = rows_of(image.rgb.data(), static_cast<std::size_t>(image.size.width) * 3);
  return encode(job);
}

std::string encode_png(const RgbaImage& image) {
  return encode({.size = image.size,
                 .colour_type = PNG_COLOR_TYPE_RGB_ALPHA,
                 .row = rows_of(image.rgba.data(), static_cast<std::size_t>(image.size.width) * 4)});
}

std::string encode_png(const picture::PalettedPicture& image, const PngNotes& notes) {
  PngJob job = job_with(image.size(), notes);
  set_palette(job, image.palette());
  job.row = [&image](int y, png_byte* buffer) {
    if (!image.repeats_row_above(y)) image.row(y, buffer);
    return buffer;
  };
  return encode(job);
}

std::string encode_png(const picture::IndexedImage& image, const PngNotes& notes) {
  PngJob job = job_with(image.size, notes);
  job.bit_depth = 4;
  set_palette(job, image.palette);
  job.row = rows_of(image.indices.data(), static_cast<std::size_t>(image.size.width));
  return encode(job);
}

std::string encode_monitor_png(const Screen& screen, int rows, int width, const PngNotes& notes) {
  if (auto paletted = picture::PalettedPicture::make(picture::attribute_picture(screen, rows), width))
    return encode_png(*paletted, notes);
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kScreenWidth) * kScreenHeight * 4);
  screen.to_rgba(rgba.data());
  return encode_png(picture::monitor_picture(rgba.data(), rows, width), notes);
}

}  // namespace platform::image_files
