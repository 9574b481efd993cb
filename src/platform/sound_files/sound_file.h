#pragma once
// Sound files of mono samples. The only place that knows libsndfile.
#include <string>
#include <string_view>
#include <vector>

namespace platform::sound_files {

// Whether a file name extension (".wav", ".flac", ".ogg", in any case) names a sound format.
bool is_sound_extension(std::string_view extension);

// The bytes of a mono file of the format the extension names: 16-bit PCM for WAV and FLAC,
// Vorbis for Ogg. Samples are -1..1; anything beyond is clipped. Throws std::invalid_argument
// for another extension, std::runtime_error when the library fails.
std::string encode_sound(const std::vector<float>& samples, int sample_rate, std::string_view extension);

}  // namespace platform::sound_files
