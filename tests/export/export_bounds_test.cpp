// What an export reads and how much it takes: only regular files, never more than a drawing can
// hold, nothing left behind when it is stopped.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "export/export_rig.h"
#include "support/sanitizers.h"

namespace export_test {
namespace {

namespace fs = std::filesystem;

const std::string kProgram = std::string(DOODLUX_BINARY_DIR) + "/app/doodlux";

std::vector<std::string> folder_names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::ranges::sort(names);
  return names;
}

// A drawing of `rows` rows: the pen goes right in steps with the line on, one row a step, and
// turns back at the screen's edge.
std::string rows_drawing(int rows, const std::string& tail = "0,0,<END>\r\n") {
  std::string text = " 0 , 0 , 10 , 50 , 12 , 15 \r\n";
  for (int i = 1; i <= rows; ++i) {
    const int x = 10 + (i % 60) * 10;
    const int y = 50 + (i / 60) % 250;
    text += std::to_string(x) + "," + std::to_string(y) + (i % 10 == 0 ? "\r\n" : ",");
  }
  return text + tail;
}

// `count` big circles, each with its long tone.
std::string circles_drawing(int count) {
  std::string text = " " + std::to_string(count) + " , 2 , 320 , 170 , 14 , 0 \r\n";
  for (int i = 0; i < count; ++i) text += "0,42,";
  return text + "0,0,<END>\r\n";
}

TEST(ExportBounds, APipeDeviceOrFolderIsRefusedAtOnceAlsoInABatch) {
  ExportRig rig;
  rig.put("good.dwg", kSquareDrawing);
  ASSERT_EQ(::mkfifo(rig.path("pipe.dwg").c_str(), 0600), 0);
  fs::create_directory(rig.path("folder.dwg"));
  // Nothing ever writes into the pipe: an export that opened it for reading would wait for ever.
  const auto run =
      rig.run({"export", "good.dwg", "pipe.dwg", "/dev/zero", "/dev/urandom", "folder.dwg", "--to", "out"});
  EXPECT_EQ(run.status, 1) << run.output;
  for (const char* said : {"pipe.dwg: is a pipe", "/dev/zero: is a device", "/dev/urandom: is a device",
                           "folder.dwg: is a folder"}) {
    EXPECT_NE(run.output.find(said), std::string::npos) << said << "\n" << run.output;
  }
  EXPECT_EQ(folder_names(rig.path("out")), std::vector<std::string>{"good.png"});
}

TEST(ExportBounds, SpeedsOutsideTheRangeWhereTheAnimationsTimesFitAreRefused) {
  ExportRig rig;
  rig.put("good.dwg", kSquareDrawing);
  for (const char* speed : {"0.009", "0.0005", "4e-6", "10001", "1e300", "nan"}) {
    const auto run = rig.run({"export", "good.dwg", "out.gif", "--speed", speed});
    EXPECT_EQ(run.status, 2) << speed << "\n" << run.output;
    EXPECT_NE(run.output.find("--speed takes a number from 0.01 to 10000"), std::string::npos) << run.output;
  }
  EXPECT_FALSE(fs::exists(rig.path("out.gif")));
}

TEST(ExportBounds, AFileLongerThanADrawingCanBeIsReplayedUpToTheRowLimitWithAWarning) {
  ExportRig rig;
  rig.put("full.dwg", rows_drawing(5000));
  rig.put("longer.dwg", rows_drawing(5600));
  const auto full = rig.run({"export", "full.dwg", "full.png", "--pixels"});
  ASSERT_EQ(full.status, 0) << full.output;
  EXPECT_EQ(full.output.find("warning"), std::string::npos) << "the end pair after 5000 rows is no more";
  const auto longer = rig.run({"export", "longer.dwg", "longer.png", "--pixels"});
  ASSERT_EQ(longer.status, 0) << longer.output;
  EXPECT_NE(longer.output.find("longer.dwg: warning: the file goes on past the 5000 rows"), std::string::npos)
      << longer.output;
  EXPECT_EQ(difference(test_support::read_png(rig.path("longer.png")),
                       test_support::read_png(rig.path("full.png"))),
            "");
}

// Memory is limited so that an export that read the file whole would fail instead of swapping
// (but for the sanitizers' builds, whose shadow memory no limit leaves room for).
TEST(ExportBounds, AHugeFileIsReadOnlyAsFarAsADrawingReachesAndNothingIsCopied) {
  if (test_support::kAddressSanitizer)
    GTEST_SKIP() << "the sanitizer needs more address space than the limit";
  ExportRig rig;
  fs::create_directory(rig.path("tmp"));
  // A legal drawing at the row limit, then a gigabyte of nothing (sparse, so it costs no disk).
  const fs::path huge = rig.put("huge.dwg", rows_drawing(5000, ""));
  fs::resize_file(huge, fs::file_size(huge) + (std::uint64_t{1} << 30));
  std::vector<std::string> command{"env", "TMPDIR=" + rig.path("tmp").string()};
  if (!DOODLUX_SANITIZED) command.insert(command.end(), {"prlimit", "--as=" + std::to_string(512 << 20)});
  command.insert(command.end(), {kProgram, "export", huge.string(), rig.path("huge.png").string()});
  const auto run = test_support::run_command(command, 60);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(fs::exists(rig.path("huge.png")));
  EXPECT_TRUE(fs::is_empty(rig.path("tmp")));
}

// Ten minutes of sound: a sound file made whole in memory before it was written would need some
// 150 MB, far past the limit.
TEST(ExportBounds, ALongSoundIsWrittenToItsFileAsItIsMadeInLittleMemory) {
  if (test_support::kAddressSanitizer)
    GTEST_SKIP() << "the sanitizer needs more address space than the limit";
  ExportRig rig;
  rig.put("circles.dwg", circles_drawing(200));
  std::vector<std::string> command;
  if (!DOODLUX_SANITIZED) command = {"prlimit", "--as=" + std::to_string(64 << 20)};
  command.insert(command.end(),
                 {kProgram, "export", rig.path("circles.dwg").string(), rig.path("circles.wav").string()});
  const auto run = test_support::run_command(command, 120);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_GT(fs::file_size(rig.path("circles.wav")), std::uintmax_t{50'000'000});
}

TEST(ExportBounds, ASignalEndsALongExportAndLeavesNoFileBehind) {
  ExportRig rig;
  fs::create_directory(rig.path("tmp"));
  rig.put("circles.dwg", circles_drawing(500));
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    test_support::ChildProcess child(
        {kProgram, "export", "circles.dwg", "circles.wav"},
        {.environment = test_support::environment_with({{"TMPDIR", rig.path("tmp").string()}}),
         .folder = rig.path(""),
         .output = {}});
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_TRUE(child.running()) << "the export is long enough to be stopped";
    child.send_signal(signal);
    EXPECT_EQ(child.wait_for_exit(10), 128 + signal);
    EXPECT_EQ(folder_names(rig.path("")), (std::vector<std::string>{"circles.dwg", "tmp"})) << signal;
    EXPECT_TRUE(fs::is_empty(rig.path("tmp")));
  }
}

}  // namespace
}  // namespace export_test
