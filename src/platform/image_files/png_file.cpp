#include "platform/image_files/png_file.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <functional>
#include <span>
#include <stdexcept>

#include "platform/image_files/parallel_tasks.h"
#include "platform/image_files/zlib_pieces.h"
#include "platform/picture/paletted_picture.h"

namespace platform::image_files {
namespace {

// Pictures of drawings are flat areas of few colours: unfiltered rows at a light compression take
// a quarter of the default's time for files about twice its size. For 8-bit indexed rows, levels
// 1 to 3, the Sub and Up filters and the RLE strategy all take about the same time.
constexpr int kCompressionLevel = 3;
// The image data is compressed in pieces of about this size, each on a core of its own when the
// machine has enough: small pictures in one piece, the default 4:3 picture in nine. A piece's
// first row cannot refer to the row above it, so a piece holds at least kPieceRows rows: wide
// truecolour pictures in pieces of ten rows came out 7% larger.
constexpr std::size_t kPieceBytes = 128 * 1024;
constexpr std::size_t kPieceRows = 32;
// The largest data chunk written: far below the format's limit, well within any reader's buffers.
constexpr std::size_t kChunkBytes = 1 << 20;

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
  // Writes rows first..last-1's bytes at `out`, each `stride` bytes after the one before, in a
  // buffer that starts cleared; called at the same time for different rows.
  std::function<void(int first, int last, png_byte* out, std::size_t stride)> rows{};
};

std::size_t row_bytes(const PngJob& job) {
  const int channels = job.colour_type == PNG_COLOR_TYPE_RGB         ? 3
                       : job.colour_type == PNG_COLOR_TYPE_RGB_ALPHA ? 4
                                                                     : 1;
  return (static_cast<std::size_t>(job.size.width) * static_cast<std::size_t>(channels * job.bit_depth) + 7) /
         8;
}

// How many rows of `stride` bytes each piece of the image data holds.
std::size_t rows_a_piece(std::size_t stride) { return std::max(kPieceRows, kPieceBytes / stride); }

std::size_t piece_count(std::size_t height, std::size_t stride) {
  return (height + rows_a_piece(stride) - 1) / rows_a_piece(stride);
}

// The image data: every row after its filter byte (none), compressed. The rows are made and
// compressed in pieces of whole rows, at the same time.
std::string image_data(const PngJob& job) {
  const std::size_t stride = 1 + row_bytes(job);
  const auto height = static_cast<std::size_t>(job.size.height);
  const std::size_t rows = rows_a_piece(stride);
  std::vector<ZlibPiece> pieces(piece_count(height, stride));
  run_in_parallel(pieces.size(), [&](std::size_t piece) {
    const std::size_t first = piece * rows;
    const std::size_t last = std::min(first + rows, height);
    // Kept for the thread's next piece: fresh memory costs more to touch than the rows to make.
    thread_local std::vector<png_byte> made;
    made.assign((last - first) * stride, 0);
    job.rows(static_cast<int>(first), static_cast<int>(last), made.data() + 1, stride);
    pieces[piece] = compress_piece(made, kCompressionLevel, last == height);
  });
  return zlib_stream(pieces, kCompressionLevel);
}

// Returns false when libpng failed.
bool run(const PngJob& job, const std::string& data, std::string& out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &out, append, flush_nothing);
  png_set_IHDR(png, info, static_cast<png_uint_32>(job.size.width), static_cast<png_uint_32>(job.size.height),
               job.bit_depth, job.colour_type, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (!job.palette.empty()) png_set_PLTE(png, info, job.palette.data(), static_cast<int>(job.palette.size()));
  if (job.shaped) png_set_pHYs(png, info, job.per_unit_x, job.per_unit_y, PNG_RESOLUTION_UNKNOWN);
  if (!job.texts.empty()) png_set_text(png, info, job.texts.data(), static_cast<int>(job.texts.size()));
  png_write_info(png, info);
  // The data compressed already, so libpng only frames it; nothing goes after it but the end.
  const auto* bytes = reinterpret_cast<png_const_bytep>(data.data());
  for (std::size_t at = 0; at < data.size(); at += kChunkBytes)
    png_write_chunk(png, reinterpret_cast<png_const_bytep>("IDAT"), bytes + at,
                    std::min(kChunkBytes, data.size() - at));
  png_write_chunk(png, reinterpret_cast<png_const_bytep>("IEND"), nullptr, 0);
  png_destroy_write_struct(&png, &info);
  return true;
}

std::string encode(const PngJob& job) {
  const std::string data = image_data(job);
  std::string out;
  if (!run(job, data, out)) throw std::runtime_error("the PNG encoder failed");
  return out;
}

bool is_plain_text(const std::string& text) {
  return std::ranges::all_of(text, [](char c) {
    return static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F;
  });
}

// The rows of a picture whole in memory, `row_bytes` each, one after the other.
auto rows_of(const std::uint8_t* bytes, std::size_t row_bytes) {
  return [bytes, row_bytes](int first, int last, png_byte* out, std::size_t stride) {
    for (int y = first; y < last; ++y, out += stride)
      std::memcpy(out, bytes + static_cast<std::size_t>(y) * row_bytes, row_bytes);
  };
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
  return encode({.size = image.size,
                 .rows = rows_of(image.rgb.data(), static_cast<std::size_t>(image.size.width) * 3)});
}

std::string encode_png(const RgbaImage& image) {
  return encode({.size = image.size,
                 .colour_type = PNG_COLOR_TYPE_RGB_ALPHA,
                 .rows = rows_of(image.rgba.data(), static_cast<std::size_t>(image.size.width) * 4)});
}

std::string encode_png(const picture::PalettedPicture& image) {
  PngJob job{.size = image.size(), .colour_type = PNG_COLOR_TYPE_PALETTE};
  for (const Rgb& colour : image.palette()) job.palette.push_back(png_color{colour.r, colour.g, colour.b});
  job.rows = [&image](int first, int last, png_byte* out, std::size_t stride) {
    image.rows(first, last, out, stride);
  };
  return encode(job);
}

std::string encode_shaped_png(const Screen& screen, int rows, int width) {
  // The threads wake while the picture is prepared: as many as its pieces when indexed.
  const picture::Size size = picture::shaped_size(rows, width);
  expect_parallel_tasks(
      piece_count(static_cast<std::size_t>(size.height), static_cast<std::size_t>(size.width) + 1));
  if (auto paletted = picture::PalettedPicture::make(picture::attribute_picture(screen, rows), width))
    return encode_png(*paletted);
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kScreenWidth) * kScreenHeight * 4);
  screen.to_rgba(rgba.data());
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
  // Two pixels a byte, the first in the high half; the buffer it is written to is cleared.
  job.rows = [&image](int first, int last, png_byte* out, std::size_t stride) {
    const auto width = static_cast<std::size_t>(image.size.width);
    for (int y = first; y < last; ++y, out += stride) {
      const std::uint8_t* row = image.indices.data() + static_cast<std::size_t>(y) * width;
      for (std::size_t x = 0; x < width; ++x)
        out[x / 2] |= static_cast<png_byte>((row[x] & 15) << (x % 2 == 0 ? 4 : 0));
    }
  };
  return encode(job);
}

}  // namespace platform::image_files
