#pragma once
// Sound files of mono samples, written as they are made. The only place that knows libsndfile.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

struct sf_private_tag;

namespace platform {
class ReplacementFile;
}  // namespace platform

namespace platform::sound_files {

// Whether a file name extension (".wav", ".flac", ".ogg", in any case) names a sound format.
bool is_sound_extension(std::string_view extension);

// A mono file of the format the extension names: 16-bit PCM for WAV and FLAC, Vorbis for Ogg,
// titled `title`. Samples are -1..1; anything beyond is clipped. WAV and FLAC hold the same
// integers: each sample is rounded to 16 bits here, once, for both.
class SoundWriter {
 public:
  // Throws std::invalid_argument for another extension, std::runtime_error when the library fails.
  SoundWriter(ReplacementFile& out, int sample_rate, std::string_view extension, const std::string& title);
  ~SoundWriter();
  SoundWriter(const SoundWriter&) = delete;
  SoundWriter& operator=(const SoundWriter&) = delete;

  // Appends samples. Throws std::runtime_error (or the file's FileError) when they cannot be written.
  void write(std::span<const float> samples);
  // Completes the file (its header); nothing can be written afterwards. Throws as write does.
  void close();

  // A sample as the PCM formats store it.
  static std::int16_t to_pcm16(float sample);

 private:
  struct Output;
  [[noreturn]] void fail();

  bool pcm_;
  std::unique_ptr<Output> output_;
  sf_private_tag* sound_ = nullptr;
};

}  // namespace platform::sound_files
