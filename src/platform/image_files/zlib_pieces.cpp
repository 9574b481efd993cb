#include "platform/image_files/zlib_pieces.h"

#include <zlib.h>

#include <limits>
#include <memory>
#include <stdexcept>

namespace platform::image_files {
namespace {

// A raw deflate stream kept for each thread: zlib's 270 KiB of state cost more to allocate and
// touch afresh than a piece takes to compress.
class Deflater {
 public:
  explicit Deflater(int level) : level_(level) {
    if (deflateInit2(&stream_, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
      throw std::runtime_error("zlib could not start");
  }
  ~Deflater() { deflateEnd(&stream_); }
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;

  int level() const { return level_; }
  z_stream& stream() { return stream_; }

 private:
  int level_;
  z_stream stream_{};
};

z_stream& deflater(int level) {
  thread_local std::unique_ptr<Deflater> kept;
  if (!kept || kept->level() != level) {
    kept.reset();
    kept = std::make_unique<Deflater>(level);
  }
  z_stream& stream = kept->stream();
  deflateReset(&stream);
  return stream;
}

}  // namespace

ZlibPiece compress_piece(std::span<const std::uint8_t> data, int level, bool last) {
  if (data.size() > std::numeric_limits<uInt>::max())
    throw std::invalid_argument("a piece too large for zlib");
  z_stream& stream = deflater(level);
  // All but the last piece end on a byte boundary (a sync flush), so that the next one joins on.
  const int flush = last ? Z_FINISH : Z_SYNC_FLUSH;
  stream.next_in = const_cast<Bytef*>(data.data());
  stream.avail_in = static_cast<uInt>(data.size());
  // Written into memory kept for the thread's next piece, and copied out at the size it came to:
  // a fresh buffer of the bound's size, and its release, would cost more than the compressing.
  thread_local std::string out;
  out.resize(deflateBound(&stream, static_cast<uLong>(data.size())) + 16);
  std::size_t used = 0;
  int result = Z_OK;
  while (result == Z_OK) {
    if (used == out.size()) out.resize(2 * out.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data() + used);
    stream.avail_out = static_cast<uInt>(out.size() - used);
    result = deflate(&stream, flush);
    used = out.size() - stream.avail_out;
    // Done when the last piece's stream has ended, or another's flush left room to spare.
    if (result == Z_STREAM_END || (!last && result == Z_OK && stream.avail_out != 0)) break;
  }
  if (result != Z_OK && result != Z_STREAM_END) throw std::runtime_error("zlib failed to compress");
  ZlibPiece piece{.bytes = out.substr(0, used), .checksum = 0, .length = data.size()};
  piece.checksum = adler32_z(adler32(0, nullptr, 0), data.data(), data.size());
  return piece;
}

std::string zlib_stream(const std::vector<ZlibPiece>& pieces, int level) {
  // The header as zlib writes it: deflate with a 32 KiB window, then the level's class and the
  // check bits that make the two bytes a multiple of 31.
  constexpr unsigned kMethod = 0x78;
  const unsigned level_class = level < 2 ? 0 : level < 6 ? 1 : level == 6 ? 2 : 3;
  unsigned flags = level_class << 6;
  flags += 31 - (kMethod * 256 + flags) % 31;
  std::string out{static_cast<char>(kMethod), static_cast<char>(flags)};
  unsigned long checksum = adler32(0, nullptr, 0);
  for (const ZlibPiece& piece : pieces) {
    out += piece.bytes;
    checksum = adler32_combine(checksum, piece.checksum, static_cast<z_off_t>(piece.length));
  }
  // It ends with the checksum of all the data, big-endian.
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((checksum >> shift) & 0xFF);
  return out;
}

}  // namespace platform::image_files
