#include "platform/sound_files/sound_file.h"

#include <sndfile.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <optional>
#include <stdexcept>

namespace platform::sound_files {
namespace {

struct Format {
  std::string_view extension;
  int format;
};

constexpr std::array kFormats = {
    Format{".wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16},
    Format{".flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16},
    Format{".ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS},
};

std::optional<int> format_for(std::string_view extension) {
  std::string lower(extension);
  std::ranges::transform(lower, lower.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const Format& entry : kFormats) {
    if (entry.extension == lower) return entry.format;
  }
  return std::nullopt;
}

// A file in memory for the library's virtual input and output.
struct MemoryFile {
  std::string bytes;
  sf_count_t position = 0;
};

MemoryFile& file_of(void* data) { return *static_cast<MemoryFile*>(data); }

sf_count_t length_of(void* data) { return static_cast<sf_count_t>(file_of(data).bytes.size()); }

sf_count_t seek_to(sf_count_t offset, int whence, void* data) {
  MemoryFile& file = file_of(data);
  const sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? file.position : length_of(data);
  if (base + offset < 0) return -1;
  file.position = base + offset;
  return file.position;
}

sf_count_t read_from(void* out, sf_count_t count, void* data) {
  MemoryFile& file = file_of(data);
  const sf_count_t available = std::clamp<sf_count_t>(length_of(data) - file.position, 0, count);
  std::memcpy(out, file.bytes.data() + file.position, static_cast<std::size_t>(available));
  file.position += available;
  return available;
}

sf_count_t write_to(const void* in, sf_count_t count, void* data) {
  MemoryFile& file = file_of(data);
  const auto end = static_cast<std::size_t>(file.position + count);
  if (file.bytes.size() < end) file.bytes.resize(end);
  std::memcpy(file.bytes.data() + file.position, in, static_cast<std::size_t>(count));
  file.position += count;
  return count;
}

sf_count_t tell(void* data) { return file_of(data).position; }

}  // namespace

bool is_sound_extension(std::string_view extension) { return format_for(extension).has_value(); }

std::string encode_sound(const std::vector<float>& samples, int sample_rate, std::string_view extension) {
  const std::optional<int> format = format_for(extension);
  if (!format) throw std::invalid_argument("no sound format for " + std::string(extension));
  SF_VIRTUAL_IO io{length_of, seek_to, read_from, write_to, tell};
  MemoryFile file;
  SF_INFO info{};
  info.samplerate = sample_rate;
  info.channels = 1;
  info.format = *format;
  SNDFILE* sound = sf_open_virtual(&io, SFM_WRITE, &info, &file);
  if (!sound) throw std::runtime_error(std::string("the sound encoder failed: ") + sf_strerror(nullptr));
  sf_command(sound, SFC_SET_CLIPPING, nullptr, SF_TRUE);
  const auto frames = static_cast<sf_count_t>(samples.size());
  const bool written = sf_writef_float(sound, samples.data(), frames) == frames;
  const std::string problem = written ? "" : sf_strerror(sound);
  if (sf_close(sound) != 0 || !written) throw std::runtime_error("the sound encoder failed: " + problem);
  return std::move(file.bytes);
}

}  // namespace platform::sound_files
