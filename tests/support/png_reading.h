#pragma once
// Reading pictures back from PNG files, as any viewer would.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace test_support {

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // row-major, 3 bytes a pixel
};

// Throws std::runtime_error when the file is no readable PNG.
RgbImage read_png(const std::filesystem::path& path);
// The same for a PNG's bytes.
RgbImage decode_png(const std::string& bytes);

}  // namespace test_support
