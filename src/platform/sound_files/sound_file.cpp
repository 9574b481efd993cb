/*
 * Encodes mono samples with libsndfile into a replacement file. The extension picks the format,
 * the constructor opens the encoder on Output's callbacks, write() feeds it and close() finishes
 * the file. An exception thrown by the file is parked in Output while the callback reports a short
 * write; fail() or close() then rethrows it, so the caller sees the cause rather than the
 * encoder's complaint. The destructor also closes the encoder but reports nothing, so callers need
 * close() to learn of late failures.
 */
#include "platform/sound_files/sound_file.h"

#include <sndfile.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/files/replacement_file.h"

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

// The dot is part of the match and case is not: ".WAV" finds ".wav", while "wav" finds nothing.
std::optional<int> format_for(std::string_view extension) {
  std::string lower(extension);
  std::ranges::transform(lower, lower.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const Format& entry : kFormats) {
    if (entry.extension == lower) return entry.format;
  }
  return std::nullopt;
}

}  // namespace

// The library's virtual output onto the replacement file: it writes in order, except when it
// comes back to its header at the end. A failure of the file is kept to be thrown once the
// library has returned, as exceptions must not cross it.
struct SoundWriter::Output {
  // Borrowed: it must outlive the SoundWriter, as closing the encoder may still write to it.
  ReplacementFile& file;
  // Stays between 0 and length: seek_to() refuses anything outside, and write_to() moves length
  // along with it.
  sf_count_t position = 0;
  sf_count_t length = 0;
  std::exception_ptr failure;

  static Output& of(void* data) { return *static_cast<Output*>(data); }

  static sf_count_t length_of(void* data) { return of(data).length; }
  static sf_count_t tell(void* data) { return of(data).position; }
  static sf_count_t seek_to(sf_count_t offset, int whence, void* data) {
    Output& out = of(data);
    const sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? out.position : out.length;
    // Going past the end is refused, so no gap can arise. With length 100 and position 40, moving
    // on by 70 would reach 110 and gives -1.
    if (base + offset < 0 || base + offset > out.length) return -1;
    out.position = base + offset;
    return out.position;
  }
  // Nothing written is read back by the formats written here.
  static sf_count_t read_from(void* /*out*/, sf_count_t /*count*/, void* /*data*/) { return 0; }
  static sf_count_t write_to(const void* in, sf_count_t count, void* data) {
    Output& out = of(data);
    // After one failure nothing more is written, and the first exception is the one kept.
    if (out.failure) return 0;
    try {
      std::string_view bytes(static_cast<const char*>(in), static_cast<std::size_t>(count));
      // The part that overwrites existing bytes; the rest is appended. With length 100, position
      // 96 and count 10, four bytes go to offset 96 and six to the end, leaving both at 106. At
      // the end of the file `over` is 0 and everything is appended.
      const sf_count_t over = std::min(count, out.length - out.position);
      if (over > 0) out.file.write_at(static_cast<std::uint64_t>(out.position), bytes.substr(0, over));
      if (over < count) out.file.write(bytes.substr(static_cast<std::size_t>(std::max<sf_count_t>(over, 0))));
    } catch (...) {
      out.failure = std::current_exception();
      return 0;
    }
    out.position += count;
    out.length = std::max(out.length, out.position);
    return count;
  }
};

bool is_sound_extension(std::string_view extension) { return format_for(extension).has_value(); }

SoundWriter::SoundWriter(ReplacementFile& out, int sample_rate, std::string_view extension,
                         const std::string& title)
    : output_(std::make_unique<Output>(Output{.file = out, .position = 0, .length = 0, .failure = {}})) {
  const std::optional<int> format = format_for(extension);
  if (!format) throw std::invalid_argument("no sound format for " + std::string(extension));
  // True for WAV and FLAC, whose samples write() rounds itself; Vorbis gets the floats.
  pcm_ = (*format & SF_FORMAT_SUBMASK) == SF_FORMAT_PCM_16;
  SF_VIRTUAL_IO io{Output::length_of, Output::seek_to, Output::read_from, Output::write_to, Output::tell};
  SF_INFO info{};
  info.samplerate = sample_rate;
  info.channels = 1;
  info.format = *format;
  // The library hands this Output pointer to each callback, so the object must live until
  // sf_close.
  sound_ = sf_open_virtual(&io, SFM_WRITE, &info, output_.get());
  if (!sound_) fail();
  sf_command(sound_, SFC_SET_CLIPPING, nullptr, SF_TRUE);
  // Before any sample: the compressed formats put their tags at the start.
  if (!title.empty() && sf_set_string(sound_, SF_STR_TITLE, title.c_str()) != 0) {
    // The message is copied before the handle goes. The handle must be closed here, since a
    // constructor that throws gets no destructor call.
    const std::string problem = sf_strerror(sound_);
    sf_close(std::exchange(sound_, nullptr));
    throw std::runtime_error("the sound encoder failed: " + problem);
  }
}

SoundWriter::~SoundWriter() {
  if (sound_) sf_close(sound_);
}

std::int16_t SoundWriter::to_pcm16(float sample) {
  // The scale is the same both ways: 1 gives 32767, -1 gives -32767, and 0.5 gives 16383.5,
  // rounded to 16384. Louder samples are clamped first, so the cast cannot overflow.
  return static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
}

void SoundWriter::write(std::span<const float> samples) {
  if (!sound_) throw std::logic_error("the sound file is closed");
  const auto frames = static_cast<sf_count_t>(samples.size());
  sf_count_t written = 0;
  if (pcm_) {
    std::vector<short> pcm(samples.size());
    std::ranges::transform(samples, pcm.begin(), to_pcm16);
    written = sf_writef_short(sound_, pcm.data(), frames);
  } else {
    written = sf_writef_float(sound_, samples.data(), frames);
  }
  // A short count comes from the file or from the encoder; fail() tells which.
  if (written != frames) fail();
}

void SoundWriter::close() {
  // Cleared before closing, so that even if this throws, the destructor does not close the handle
  // again and write() refuses further samples.
  SNDFILE* sound = std::exchange(sound_, nullptr);
  if (sf_close(sound) != 0) fail();
  // A callback's failure need not show in sf_close's result, so it is looked for separately.
  if (output_->failure) std::rethrow_exception(output_->failure);
}

void SoundWriter::fail() {
  if (output_->failure) std::rethrow_exception(output_->failure);
  throw std::runtime_error(std::string("the sound encoder failed: ") + sf_strerror(sound_));
}

}  // namespace platform::sound_files
