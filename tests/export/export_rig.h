#pragma once
// Running `doodlux export` in a fresh folder, and the headless run it must agree with.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/host/host.h"
#include "platform/screen/screen.h"
#include "support/child_process.h"
#include "support/png_reading.h"
#include "support/temp_folder.h"

namespace export_test {

// A small drawing: a blue-outlined square drawn with the line on, then filled, with the sounds
// of full sound mode.
extern const std::string kSquareDrawing;

class ExportRig {
 public:
  // Runs the program with these arguments in the rig's folder; output is stdout and stderr.
  test_support::CommandResult run(const std::vector<std::string>& args) const;
  // Writes a file into the folder and returns its path.
  std::filesystem::path put(const std::string& name, const std::string& bytes) const;
  std::filesystem::path path(const std::string& name) const { return folder_.path() / name; }

 private:
  test_support::TempFolder folder_;
};

// What the program shows and sounds when it loads the drawing as drawing 0 headless: the screen
// once the replay has ended (the pen cursor removed), the replay's duration, and the tones from
// its start on (times from its start).
struct HeadlessReplay {
  platform::Screen screen;
  double duration_s = 0;
  std::vector<platform::Tone> tones;
};
HeadlessReplay replay_headless(const std::string& drawing);
// The headless replay of kSquareDrawing, made once in a test process and shared by its tests.
const HeadlessReplay& square_replay();

// The top `rows` rows of the screen as RGB, as a picture file holds them.
test_support::RgbImage screen_rows(const platform::Screen& screen, int rows);

// Where two pictures of the same size differ, as a description; empty when they do not (by more
// than a rounding's worth).
std::string difference(const test_support::RgbImage& shown, const test_support::RgbImage& expected);

}  // namespace export_test
