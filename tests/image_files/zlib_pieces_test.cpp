// A zlib stream compressed in pieces decodes, through zlib's own reader (which checks the header
// and the checksum), to the data it was made of.
#include "platform/image_files/zlib_pieces.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/image_files/parallel_tasks.h"
#include "support/case_name.h"

namespace platform::image_files {
namespace {

std::vector<std::uint8_t> inflated(const std::string& stream, std::size_t size) {
  std::vector<std::uint8_t> out(size + 1);  // one more: a stream that decodes too long fails
  uLongf length = static_cast<uLongf>(out.size());
  const int result = uncompress(out.data(), &length, reinterpret_cast<const Bytef*>(stream.data()),
                                static_cast<uLong>(stream.size()));
  EXPECT_EQ(result, Z_OK);
  out.resize(length);
  return out;
}

// Rows of a flat picture: long runs, and each row much like the one before.
std::vector<std::uint8_t> flat_rows(std::size_t size) {
  std::vector<std::uint8_t> data(size);
  for (std::size_t i = 0; i < size; ++i) data[i] = static_cast<std::uint8_t>((i % 1281) / 300);
  return data;
}

// Nothing to compress: each piece's output is larger than its data.
std::vector<std::uint8_t> noise(std::size_t size) {
  std::vector<std::uint8_t> data(size);
  std::uint32_t state = 7;
  for (std::uint8_t& byte : data) {
    state = state * 1664525u + 1013904223u;
    byte = static_cast<std::uint8_t>(state >> 24);
  }
  return data;
}

struct PiecesCase {
  std::string name;
  std::vector<std::uint8_t> data;
  std::vector<std::size_t> ends;
  int level;
};

class ZlibPiecesTest : public ::testing::TestWithParam<PiecesCase> {};

TEST_P(ZlibPiecesTest, DecodesAsOneStream) {
  const PiecesCase& test = GetParam();
  std::vector<ZlibPiece> pieces(test.ends.size());
  run_in_parallel(pieces.size(), [&](std::size_t i) {
    const std::size_t begin = i == 0 ? 0 : test.ends[i - 1];
    pieces[i] = compress_piece(std::span(test.data).subspan(begin, test.ends[i] - begin), test.level,
                               i + 1 == pieces.size());
  });
  EXPECT_EQ(inflated(zlib_stream(pieces, test.level), test.data.size()), test.data);
}

INSTANTIATE_TEST_SUITE_P(
    Splits, ZlibPiecesTest,
    ::testing::Values(PiecesCase{"OnePiece", flat_rows(5000), {5000}, 3},
                      PiecesCase{"EvenPieces", flat_rows(400000), {100000, 200000, 300000, 400000}, 3},
                      PiecesCase{"UnevenPieces", flat_rows(70000), {1, 2, 40000, 69999, 70000}, 3},
                      PiecesCase{"Incompressible", noise(300000), {150000, 300000}, 3},
                      PiecesCase{"FastestLevel", flat_rows(200000), {50000, 200000}, 1},
                      PiecesCase{"DefaultLevel", flat_rows(200000), {50000, 200000}, 6},
                      PiecesCase{"SmallestLevel", noise(20000), {10000, 20000}, 9}),
    test_support::CaseName{});

}  // namespace
}  // namespace platform::image_files
