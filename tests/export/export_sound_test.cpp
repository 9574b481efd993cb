// The sound export: the replay's tones as samples, read back as any player would.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>

#include "export/export_outputs.h"
#include "export/export_rig.h"
#include "platform/audio/square_synth.h"
#include "platform/files/replacement_file.h"
#include "support/case_name.h"
#include "support/temp_folder.h"

namespace export_test {
namespace {

// Samples and time are treated as one channel: seconds and between divide or multiply by the rate
// alone. The tests that use times on an exported file assert a single channel first or export a
// format that has one.
struct Sound {
  int sample_rate = 0;
  int channels = 0;
  std::vector<float> samples;
  double seconds() const { return static_cast<double>(samples.size()) / sample_rate; }
  // The samples from a to b seconds.
  std::vector<float> between(double a_s, double b_s) const {
    // Times are rounded to the nearest sample and kept within the file, so a range that runs past
    // the end is cut short and not read out of bounds. At 48000 a second, 0.005 s is sample 240.
    // The first time must not be later than the second.
    const auto index = [&](double t_s) {
      return std::clamp<std::ptrdiff_t>(std::lround(t_s * sample_rate), 0,
                                        static_cast<std::ptrdiff_t>(samples.size()));
    };
    return {samples.begin() + index(a_s), samples.begin() + index(b_s)};
  }
};

Sound read_sound(const std::filesystem::path& path) {
  // libsndfile wants the format field zero when it opens a file for reading, hence the empty
  // braces. When opening fails there is no handle, and sf_strerror with a null one gives the
  // reason.
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (!file) throw std::runtime_error("cannot read " + path.string() + ": " + sf_strerror(nullptr));
  Sound sound{info.samplerate, info.channels,
              std::vector<float>(static_cast<std::size_t>(info.frames * info.channels))};
  sf_readf_float(file, sound.samples.data(), info.frames);
  sf_close(file);
  return sound;
}

float loudest(const std::vector<float>& samples) {
  // No samples give 0, which a test for silence would accept.
  float peak = 0;
  for (const float sample : samples) peak = std::max(peak, std::abs(sample));
  return peak;
}

// The frequency of a square wave, from its sign changes.
double frequency_hz(const std::vector<float>& samples, int sample_rate) {
  // A square wave changes sign twice a cycle. 440 Hz over 0.1 s gives about 88 changes, and 88 / 2
  // / 0.1 is 440 again. A sample of exactly zero counts as positive.
  int changes = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    if ((samples[i - 1] < 0) != (samples[i] < 0)) ++changes;
  }
  return changes / 2.0 / (static_cast<double>(samples.size()) / sample_rate);
}

// The replay's list holds rests as tones too, with a frequency outside this range.
bool audible(const platform::Tone& tone) { return tone.freq_hz > 0 && tone.freq_hz < 32000; }

struct SoundCase {
  std::string name;
  std::string extension;
};

class SoundExport : public ::testing::TestWithParam<SoundCase> {
 protected:
  static const HeadlessReplay& replay() { return square_replay(); }

  ExportRig rig;
};

TEST_P(SoundExport, SoundsEveryToneOfTheReplayAndIsSilentInItsRests) {
  rig.put("square.dwg", kSquareDrawing);
  const std::string out = "square" + GetParam().extension;
  const auto run = rig.run({"export", "square.dwg", out});
  ASSERT_EQ(run.status, 0) << run.output;
  const Sound sound = read_sound(rig.path(out));
  ASSERT_EQ(sound.sample_rate, 48000);
  ASSERT_EQ(sound.channels, 1);

  const std::vector<platform::Tone>& tones = replay().tones;
  ASSERT_FALSE(tones.empty());
  // The last tone may go on after the replay has ended, so the file must last until the later of
  // the two.
  double end_s = replay().duration_s;
  for (const platform::Tone& tone : tones) end_s = std::max(end_s, tone.start_s + tone.duration_s);
  EXPECT_NEAR(sound.seconds(), end_s, 0.005);

  // The longest tone: its pitch, and sound from its start to its end.
  const auto longest = std::ranges::max_element(
      tones, {}, [](const platform::Tone& tone) { return audible(tone) ? tone.duration_s : 0.0; });
  // Rests count as length 0 in the search, so this also fails when no tone is audible. At least
  // 0.05 s leaves 0.04 s to measure once 5 ms are cut from each end, where the ramps would disturb
  // the count.
  ASSERT_GE(longest->duration_s, 0.05);
  const double start_s = longest->start_s, stop_s = longest->start_s + longest->duration_s;
  EXPECT_NEAR(frequency_hz(sound.between(start_s + 0.005, stop_s - 0.005), sound.sample_rate),
              longest->freq_hz, longest->freq_hz * 0.03);
  EXPECT_GT(loudest(sound.between(start_s + 0.003, start_s + 0.01)), 0.1F);
  EXPECT_GT(loudest(sound.between(stop_s - 0.01, stop_s - 0.003)), 0.1F);

  // Every rest of some length is silence, once the fade of the tone before has passed.
  int rests = 0;
  for (const platform::Tone& tone : tones) {
    // Rests under 20 ms are passed over. The others are measured from 4 ms after their start, when
    // the tone before has faded, to 1 ms before their end, so that rounding does not let in the
    // next tone.
    if (audible(tone) || tone.duration_s < 0.02) continue;
    ++rests;
    EXPECT_LT(loudest(sound.between(tone.start_s + 0.004, tone.start_s + tone.duration_s - 0.001)), 0.01F)
        << "rest at " << tone.start_s;
  }
  // Makes sure the loop above checked something.
  EXPECT_GT(rests, 0);
}

INSTANTIATE_TEST_SUITE_P(Formats, SoundExport,
                         ::testing::Values(SoundCase{"Wav", ".wav"}, SoundCase{"Flac", ".flac"}),
                         test_support::CaseName{});

TEST(SoundExportFormats, OggVorbisHoldsTheReplaysLength) {
  // Lossy: only its length and that it sounds at all are its own.
  ExportRig rig;
  rig.put("square.dwg", kSquareDrawing);
  // The extension in capitals must choose the format just as a small one does.
  const auto run = rig.run({"export", "square.dwg", "square.OGG"});
  ASSERT_EQ(run.status, 0) << run.output;
  const Sound sound = read_sound(rig.path("square.OGG"));
  EXPECT_EQ(sound.sample_rate, 48000);
  EXPECT_GT(sound.seconds(), 3.0);
  EXPECT_GT(loudest(sound.samples), 0.1F);
}

std::vector<short> pcm_samples(const std::filesystem::path& path) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (!file) throw std::runtime_error("cannot read " + path.string());
  // One integer for each frame, so the file must have a single channel. Reading integers and not
  // floats lets two lossless files be compared bit for bit.
  std::vector<short> samples(static_cast<std::size_t>(info.frames));
  sf_readf_short(file, samples.data(), info.frames);
  sf_close(file);
  return samples;
}

std::string title_of(const std::filesystem::path& path) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (!file) throw std::runtime_error("cannot read " + path.string());
  const char* title = sf_get_string(file, SF_STR_TITLE);
  // The title's text belongs to the open file, so it is copied before sf_close. A file without a
  // title gives an empty string.
  std::string text = title ? title : "";
  sf_close(file);
  return text;
}

TEST(SoundExportFormats, WavAndFlacHoldTheSameSamplesAndEveryFormatTheDrawingsName) {
  ExportRig rig;
  rig.put("square.dwg", kSquareDrawing);
  for (const char* out : {"square.wav", "square.flac", "square.ogg"}) {
    const auto run = rig.run({"export", "square.dwg", out});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(title_of(rig.path(out)), "square.dwg") << out;
  }
  const std::vector<short> wav = pcm_samples(rig.path("square.wav"));
  // More than one second of samples, so that two empty files cannot pass as equal.
  EXPECT_GT(wav.size(), 48000u);
  EXPECT_TRUE(wav == pcm_samples(rig.path("square.flac"))) << "lossless means the same integers";
}

// The fade after the last tone goes into the file also when that tone ends as the replay does, so
// that the sound does not stop on a loud sample (a click).
TEST(SoundExportEnd, ALastToneEndingWithTheReplayKeepsItsFade) {
  const test_support::TempFolder folder;
  const std::filesystem::path path = folder.path() / "end.wav";
  constexpr double kEnd = 0.1;
  {
    // Uses the recorder directly, since a drawing could not easily place its last tone exactly at
    // the end. finish has to come before commit, because it adds the fade, and the block closes
    // everything before the file is read back.
    platform::ReplacementFile out(path);
    app_export::SoundRecorder recorder(out, ".wav", "end");
    recorder.tone({0, 440, kEnd});
    recorder.finish(kEnd);
    out.commit();
  }
  const Sound sound = read_sound(path);
  constexpr double kRamp = platform::audio::SquareSynth::kRampSeconds;
  // The ramp is added after the end, so the file is longer than the 0.1 s asked for; two samples
  // are allowed for rounding.
  EXPECT_NEAR(sound.seconds(), kEnd + kRamp, 2.0 / sound.sample_rate);
  EXPECT_GT(loudest(sound.between(kEnd - 0.003, kEnd)), 0.1F) << "the tone sounds to its end";
  // Looks at the last 0.2 ms of the ramp, about ten samples, where the level is nearly down to
  // zero.
  EXPECT_LT(loudest(sound.between(kEnd + kRamp - 0.0002, kEnd + kRamp)), 0.05F) << "and fades out";
  EXPECT_LT(std::abs(sound.samples.back()), 0.005F);
}

}  // namespace
}  // namespace export_test
