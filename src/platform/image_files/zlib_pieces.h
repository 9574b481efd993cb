#pragma once
// A zlib stream (what a PNG's image data holds) compressed in pieces, so that the pieces can be
// compressed at once on several threads; it decodes as one. Each piece is compressed on its own,
// without the data before it: for pieces of 128 KiB of a picture's rows that makes the stream
// 0.3-2% larger, and saves compressing that data again to refer to it.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform::image_files {

struct ZlibPiece {
  std::string bytes;           // raw deflate blocks
  unsigned long checksum = 0;  // Adler-32 of the piece's data
  std::size_t length = 0;      // of the piece's data
};

// Compresses `data` at zlib's `level` as a piece of the stream; `last` for the piece that ends it.
// Pieces may be compressed at the same time on different threads. Throws std::runtime_error when
// zlib fails.
ZlibPiece compress_piece(std::span<const std::uint8_t> data, int level, bool last);

// The zlib stream of all the pieces, in order, compressed at `level`.
std::string zlib_stream(const std::vector<ZlibPiece>& pieces, int level);

}  // namespace platform::image_files
