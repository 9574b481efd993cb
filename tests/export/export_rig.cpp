/*
 * Runs the built program as a child process, once as the export command in a temporary folder and
 * once headless with scripted keys, and turns both results into pictures that can be compared. A
 * test puts a drawing in the folder, runs the export, reads the file back and passes it to
 * difference together with the screen_rows of a replay. The square's replay is kept for the life
 * of the test process, so it must stay unchanged.
 */
#include "export/export_rig.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "core/pen_cursor.h"
#include "support/program_run.h"

namespace export_test {
namespace {

const std::string kProgram = std::string(DOODLUX_BINARY_DIR) + "/app/doodlux";
// The most a colour channel may be off and still count as equal: 8 passes, 9 does not.
constexpr int kRoundingTolerance = 8;

}  // namespace

const std::string kSquareDrawing =
    " 10 , 2 , 300 , 100 , 9 , 0 \r\n"
    "0,43,0,32,400,100,400,200,300,200,300,100,0,32,350,150,0,80,0,42\r\n"
    "0,0,<END>\r\n";

test_support::CommandResult ExportRig::run(const std::vector<std::string>& args) const {
  // The shell takes the folder as $0 and the program with its arguments as $@, so names with
  // spaces need no quoting. exec puts the program in the shell's place, and its exit status is
  // what the caller gets.
  std::vector<std::string> argv{"sh", "-c", "cd \"$0\" && exec \"$@\"", folder_.path().string(), kProgram};
  argv.insert(argv.end(), args.begin(), args.end());
  return test_support::run_command(argv, 60);
}

std::filesystem::path ExportRig::put(const std::string& name, const std::string& bytes) const {
  const std::filesystem::path at = folder_.path() / name;
  std::ofstream out(at, std::ios::binary);
  out << bytes;
  // Closing flushes the last bytes, so the stream is checked only afterwards; a write that fails
  // there would otherwise go unseen.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + at.string());
  return at;
}

HeadlessReplay replay_headless(const std::string& drawing) {
  const test_support::RunOptions options{.files = {{"DOODLUX0.DWG", drawing}}};
  // Up to the load's question for the drawing's number: the replay starts when it is answered.
  const test_support::ProgramRun asked("key L\n", options);
  const test_support::ProgramRun replayed("key L\nkey 0\n", options);
  // The two runs differ only in the answer that starts the replay, so the difference of their end
  // times is its length. If they end at 2.0 and 5.5 seconds, the replay took 3.5, and a tone at
  // 2.4 is kept as starting at 0.4. Earlier tones belong to the keys before the replay.
  HeadlessReplay replay{replayed.screen(), replayed.end_s() - asked.end_s(), {}};
  core::HidePenCursor(replay.screen, replayed.state());
  for (const platform::Tone& tone : replayed.tones()) {
    if (tone.start_s >= asked.end_s())
      replay.tones.push_back({tone.start_s - asked.end_s(), tone.freq_hz, tone.duration_s});
  }
  return replay;
}

const HeadlessReplay& square_replay() {
  static const HeadlessReplay replay = replay_headless(kSquareDrawing);
  return replay;
}

test_support::RgbImage screen_rows(const platform::Screen& screen, int rows) {
  // to_rgba fills the whole screen, however few rows are wanted, so the buffer is always full
  // size. The loop then drops every fourth byte, the alpha; rows must not exceed the screen's
  // height.
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(platform::kScreenWidth) * platform::kScreenHeight *
                                 4);
  screen.to_rgba(rgba.data());
  test_support::RgbImage image{platform::kScreenWidth, rows, {}};
  for (std::size_t i = 0; i < static_cast<std::size_t>(platform::kScreenWidth * rows); ++i) {
    image.rgb.insert(image.rgb.end(), rgba.begin() + static_cast<std::ptrdiff_t>(4 * i),
                     rgba.begin() + static_cast<std::ptrdiff_t>(4 * i + 3));
  }
  return image;
}

std::string difference(const test_support::RgbImage& shown, const test_support::RgbImage& expected) {
  std::ostringstream text;
  // Both pictures are indexed with one width below, so different sizes have to end here.
  if (shown.width != expected.width || shown.height != expected.height) {
    text << "size " << shown.width << "x" << shown.height << ", expected " << expected.width << "x"
         << expected.height;
    return text.str();
  }
  int count = 0;
  for (int y = 0; y < shown.height; ++y) {
    for (int x = 0; x < shown.width; ++x) {
      const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(shown.width) +
                              static_cast<std::size_t>(x)) *
                             3;
      for (std::size_t c = 0; c < 3; ++c) {
        if (std::abs(shown.rgb[at + c] - expected.rgb[at + c]) <= kRoundingTolerance) continue;
        if (count++ == 0) text << "first at (" << x << ", " << y << ")";
        // One channel is enough to count the pixel, so the total is of pixels and not of channels.
        break;
      }
    }
  }
  if (count > 0) text << ", " << count << " pixels differ";
  return text.str();
}

}  // namespace export_test
