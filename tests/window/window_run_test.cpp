// The program in a real window on a virtual X server, typed into as a person types, against the
// headless run of the same keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <regex>
#include <sstream>
#include <thread>

#include "support/case_name.h"
#include "support/temp_folder.h"
#include "window_picture.h"
#include "x_session.h"

namespace window_test {
namespace {

const std::string kProgram = DOODLUX_BINARY_DIR "/app/doodlux";

// A desktop on which the first window comes out 1440x1080: at least two window pixels for each
// screen pixel across and down, so every screen pixel shows unblended somewhere.
constexpr int kDesktopWidth = 1600;
constexpr int kDesktopHeight = 1200;
constexpr int kCursorSize = 9;
// What a save of Space and Right 8 writes.
constexpr const char* kStrokeFile = " 4 , 2 , 160 , 70 , 15 , 0 \r\n160,70,0,32,160,70,168,70,0,0,<END>\r\n";

void pause_for(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

bool have(const std::string& tool) { return run_command({"sh", "-c", "command -v " + tool}, 5).status == 0; }

// How a test starts the program in its window.
struct Start {
  // SDL's stand-in device lets the audio path run without a sound card; a device there is not
  // makes the program go on silently.
  std::string audio = "dummy";
  std::vector<std::string> arguments{"--dir", "."};
  std::vector<std::string> settings{};  // more environment
  std::string title = "DOODLUX";        // the window's, as a regular expression
};

class WindowRun : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "xdotool", "import"}) {
      if (!have(tool)) GTEST_SKIP() << tool << " is not installed (./test installs it)";
    }
    display_ = std::make_unique<VirtualDisplay>(kDesktopWidth, kDesktopHeight);
  }

  // Waits until the program waits for its first key, as the headless run does: the pen cursor,
  // drawn only while a key is awaited, shows as well.
  void expect_started() { expect_window_shows(headless_screen(""), "start-up"); }

  // Starts the program in its window, in a fresh folder, and waits for the window.
  void start(const Start& how = {}) {
    std::vector<std::string> environment = display_->environment();
    // Each replaces what this process has: another test of the same process may have set it.
    std::vector<std::string> settings{"SDL_AUDIODRIVER=" + how.audio,
                                      "LSAN_OPTIONS=print_suppressions=0:suppressions=" DOODLUX_SOURCE_DIR
                                      "/tests/window/data/lsan_suppressions.txt"};
    settings.insert(settings.end(), how.settings.begin(), how.settings.end());
    for (const std::string& setting : settings) {
      const std::string name = setting.substr(0, setting.find('=') + 1);
      std::erase_if(environment, [&](const std::string& entry) { return entry.starts_with(name); });
      environment.push_back(setting);
    }
    std::vector<std::string> command{kProgram};
    command.insert(command.end(), how.arguments.begin(), how.arguments.end());
    program_ = std::make_unique<ChildProcess>(
        command, ChildProcess::Options{environment, window_folder_.path(), work_.path() / "window.log"});
    const auto window = display_->find_window(how.title, 10);
    ASSERT_TRUE(window) << "no window appeared\n" << log();
    window_ = *window;
    ASSERT_TRUE(display_->focus(window_));
  }

  // The screen at the end of a headless run of the script (at the wait for the next key).
  RgbImage headless_screen(const std::string& script,
                           const std::vector<std::pair<std::string, std::string>>& files = {}) {
    const std::filesystem::path script_file = work_.path() / ("script" + std::to_string(++runs_) + ".txt");
    const std::filesystem::path png = work_.path() / ("headless" + std::to_string(runs_) + ".png");
    std::ofstream(script_file) << script;
    const test_support::TempFolder folder;
    for (const auto& [name, bytes] : files) std::ofstream(folder.path() / name, std::ios::binary) << bytes;
    ChildProcess run({kProgram, "--headless", "--mouse", "--script", script_file.string(), "--dir",
                      folder.path().string(), "--screenshot", png.string()},
                     {});
    EXPECT_EQ(run.wait_for_exit(30), 0) << "the headless run failed";
    return read_png(png);
  }

  // Waits until the window shows `expected`, caught in the same phase of the pen cursor's blink,
  // or, given the cursor's size, but for a difference that small; fails, keeping the last
  // screenshot, when it does not. (The cursor forgiven would also forgive a pen a few keys behind.)
  void expect_window_shows(const RgbImage& expected, const std::string& what, int cursor = 0) {
    const std::filesystem::path shot = work_.path() / "window.png";
    std::string last_difference = "no screenshot";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      if (display_->screenshot(window_, shot)) {
        const auto found = difference(screen_in_window(read_png(shot)), expected, cursor);
        if (!found) return;
        last_difference = *found;
      }
      pause_for(0.1);
    }
    std::string name = what;
    std::replace(name.begin(), name.end(), ' ', '-');
    const std::filesystem::path kept =
        std::filesystem::temp_directory_path() / ("doodlux-window-" + name + ".png");
    if (std::filesystem::exists(shot)) {
      std::filesystem::copy_file(shot, kept, std::filesystem::copy_options::overwrite_existing);
    }
    ADD_FAILURE() << "the window does not show " << what << ": " << last_difference << " (screenshot kept as "
                  << kept << ")\n"
                  << log();
  }

  // Types keys a little apart, as a person does, then lets the program finish what they started.
  void type(const std::vector<std::string>& keys, double then_s = 0.2, int delay_ms = 50) {
    ASSERT_TRUE(display_->type_keys(keys, delay_ms));
    pause_for(then_s);
  }

  // After a forced end: the stroke typed as Space and Right 8 is in one recovery file, and the
  // program said where.
  void expect_kept_stroke(const std::string& file = kStrokeFile) const {
    std::vector<std::filesystem::path> kept;
    for (const auto& entry : std::filesystem::directory_iterator(window_folder_.path())) {
      if (entry.path().filename().string().starts_with("DOODLUX-RECOVERED-")) kept.push_back(entry.path());
    }
    ASSERT_EQ(kept.size(), 1u) << log();
    std::ifstream in(kept[0], std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), file);
    EXPECT_NE(log().find(kept[0].filename().string()), std::string::npos) << log();
  }

  std::string log() const {
    std::ifstream in(work_.path() / "window.log");
    return {std::istreambuf_iterator<char>(in), {}};
  }

  test_support::TempFolder work_;
  test_support::TempFolder window_folder_;
  std::unique_ptr<VirtualDisplay> display_;
  std::unique_ptr<ChildProcess> program_;
  std::string window_;
  int runs_ = 0;
};

std::vector<std::string> repeated(const std::string& key, int count) {
  return std::vector<std::string>(count, key);
}

TEST_F(WindowRun, DrawsWhatTheHeadlessRunDrawsAndEndsAtTheEscQuestions) {
  start();
  expect_started();
  type({"space"});
  type(repeated("Right", 8));
  type(repeated("Down", 6));
  type({"plus"});  // colour 0, then 1: shifted keys come as the layout gives them
  type({"plus"});
  type(repeated("Right", 6));
  type({"period"});
  expect_window_shows(headless_screen("key Space\nkey Right 8\nkey Down 6\nkey + 2\nkey Right 6\nkey .\n"),
                      "the drawing");

  type({"Escape"}, 0.3);
  type({"n"}, 0.3);
  type({"Return"}, 0);
  EXPECT_EQ(program_->wait_for_exit(10), 0) << log();
}

TEST_F(WindowRun, BackspaceAfterACircleTakesBackExactlyTheCircleAndCtrlYMakesItAgain) {
  start();
  expect_started();
  type({"space"});
  type(repeated("Right", 8));
  type({"asterisk"});
  const RgbImage circle = headless_screen("key Space\nkey Right 8\nkey *\n");
  expect_window_shows(circle, "the circle");
  const RgbImage without = headless_screen("key Space\nkey Right 8\n");
  type({"BackSpace"});
  expect_window_shows(without, "the stroke without the circle");
  type({"ctrl+y"});
  expect_window_shows(circle, "the circle made again");
  type({"ctrl+shift+z"});
  expect_window_shows(without, "the circle taken back with Ctrl+Shift+Z");
}

TEST_F(WindowRun, TheMouseMovesThePenOnFromWhereTheProgramPutIt) {
  // 1440 window pixels show 640 screen pixels: 45 of them are 20 screen pixels.
  start();
  expect_started();
  type({"space"});
  ASSERT_TRUE(display_->move_pointer_by(45, 0));  // the pen follows, from 160 to 180
  pause_for(0.3);
  type(repeated("Right", 5));                     // the program puts the pointer on the pen, 185
  ASSERT_TRUE(display_->move_pointer_by(45, 0));  // on from there by 20
  // (Each mouse step after the program has finished with the key before it.) The headless run
  // ends on a wait, at whatever point of the cursor's blink; a pen behind would be 20 pixels off.
  expect_window_shows(headless_screen("key Space\nwait 0.3\nmouse 180 70\nwait 0.3\nkey Right 5\nwait 0.3\n"
                                      "mouse 205 70\nwait 0.3\n"),
                      "the pen moved by the mouse", kCursorSize);
}

TEST_F(WindowRun, PrintScreenSavesTheScreenAsShownAndSaysSoInTheTitle) {
  start();
  expect_started();
  type({"space"});
  type(repeated("Right", 8));
  type({"Print"}, 0);
  const auto titled = display_->find_window("DOODLUX - picture saved as DOODLUX-[0-9]{8}-[0-9]{6}\\.png", 5);
  ASSERT_TRUE(titled) << log();
  std::vector<std::filesystem::path> saved;
  for (const auto& entry : std::filesystem::directory_iterator(window_folder_.path())) {
    if (entry.path().extension() == ".png") saved.push_back(entry.path());
  }
  ASSERT_EQ(saved.size(), 1u);
  const RgbImage picture = read_png(saved[0]);
  EXPECT_EQ(picture.width, 1280);
  EXPECT_EQ(picture.height, 960);
  const RgbImage expected = headless_screen("key Space\nkey Right 8\n");
  EXPECT_EQ(difference(screen_in_window(picture), expected, kCursorSize), std::nullopt);
  // The program never saw the key: the window shows what the same keys without it give.
  expect_window_shows(expected, "the drawing after PrintScreen");
  EXPECT_TRUE(display_->find_window("DOODLUX", 6)) << "the title is back after a few seconds";
}

TEST_F(WindowRun, OpensTheFileItIsGivenAsTheLoadCommandDoesAndCtrlSWritesItBack) {
  // Named as the start-up drawing, elsewhere: it replays as a loaded drawing, without the title's
  // key wait.
  const std::string drawing = " 4 , 2 , 300 , 100 , 10 , 15 \r\n300,100,0,77,330,100,0,46,0,47,0,0,<END>\r\n";
  const std::filesystem::path file = work_.path() / "DOODLUX.DAT";
  std::ofstream(file, std::ios::binary) << drawing;
  start(Start{.arguments = {"--dir", ".", file.string()}, .title = "DOODLUX\\.DAT - DOODLUX"});
  expect_window_shows(headless_screen("key L\nkey 3\n", {{"DOODLUX3.DWG", drawing}}), "the opened file");
  type({"asterisk"});
  type({"ctrl+s"}, 0);
  ASSERT_TRUE(display_->find_window("DOODLUX - Saved DOODLUX\\.DAT", 5)) << log();
  std::ifstream in(file, std::ios::binary);
  const std::string saved(std::istreambuf_iterator<char>(in), {});
  EXPECT_TRUE(saved.ends_with("0,47,0,42,0,0,<END>\r\n")) << saved;
  EXPECT_TRUE(std::filesystem::is_empty(window_folder_.path())) << "nothing else written";
}

TEST_F(WindowRun, LetterboxesTheScreenInAResizedWindow) {
  start();
  expect_started();
  ASSERT_TRUE(display_->resize(window_, 1500, 1000));  // bars left and right
  expect_window_shows(headless_screen(""), "the resized window");
  const std::filesystem::path shot = work_.path() / "resized.png";
  ASSERT_TRUE(display_->screenshot(window_, shot));
  const RgbImage resized = read_png(shot);
  EXPECT_EQ(resized.width, 1500);
  EXPECT_TRUE(bars_are_black(resized));
}

// Whether a thread of the program's whose name starts with `name` runs: SDL plays an open audio
// device from a thread of its own ("SDLAudio..."), and the program closes it on another.
bool thread_runs(pid_t pid, const std::string& name) {
  for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task")) {
    std::ifstream comm(task.path() / "comm");
    std::string its_name;
    if (std::getline(comm, its_name) && its_name.starts_with(name)) return true;
  }
  return false;
}

// Polls for up to `seconds` until the thread runs or not, as wanted.
bool thread_becomes(pid_t pid, const std::string& name, bool running, double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (thread_runs(pid, name) != running) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    pause_for(0.01);
  }
  return true;
}

TEST_F(WindowRun, ClosesTheAudioDeviceAtRestAndOpensItForTheNextSound) {
  start();
  expect_started();
  // The notice at start-up has sounded; a moment later nothing wakes for sound, nor is left from
  // closing the device.
  EXPECT_TRUE(thread_becomes(program_->pid(), "SDLAudio", false, 5)) << log();
  EXPECT_TRUE(thread_becomes(program_->pid(), "audio closer", false, 1)) << "the closing thread stayed";
  type({"plus"}, 0);  // the next colour, with its note
  EXPECT_TRUE(thread_becomes(program_->pid(), "SDLAudio", true, 1)) << "the note did not open the device";
  EXPECT_TRUE(thread_becomes(program_->pid(), "SDLAudio", false, 5)) << "the device stayed open";
  EXPECT_TRUE(thread_becomes(program_->pid(), "audio closer", false, 1)) << "the closing thread stayed";
}

TEST_F(WindowRun, AsksAtTheFirstCloseCountsADoubleClickOnceAndKeepsTheDrawingAtTheNextClose) {
  start({.audio = "no-such-device"});
  expect_started();
  type({"space"});
  type(repeated("Right", 8));
  ASSERT_TRUE(display_->request_close(window_, 2));  // a double click on the close button
  expect_window_shows(headless_screen("key Space\nkey Right 8\nkey Esc\n"), "the continue question");
  EXPECT_TRUE(program_->running());
  pause_for(0.6);
  ASSERT_TRUE(display_->request_close(window_));
  EXPECT_EQ(program_->wait_for_exit(5), 0) << log();
  expect_kept_stroke();
  const std::string said = log();
  const std::string silent = "running without sound";
  EXPECT_NE(said.find(silent), std::string::npos) << said;
  EXPECT_EQ(said.find(silent), said.rfind(silent)) << "said more than once:\n" << said;
}

TEST_F(WindowRun, StartedAsFromTheMenuKeepsItsDrawingsInDoodluxOfHomeAndSaysOnlyItsOwnWords) {
  // No runtime folder, and ALSA without a device: the libraries under SDL would have their say.
  const std::filesystem::path home = work_.path() / "home";
  std::filesystem::create_directory(home);
  start({.audio = "alsa",
         .arguments = {},
         .settings = {"HOME=" + home.string(), "XDG_RUNTIME_DIR=", "ALSA_CONFIG_PATH=/dev/null"}});
  const std::filesystem::path title = DOODLUX_BINARY_DIR "/share/doodlux/DOODLUX.DAT";
  const std::filesystem::path copy = home / "Doodlux" / "DOODLUX.DAT";
  for (int tries = 0; tries < 50 && !std::filesystem::exists(copy); ++tries) pause_for(0.1);
  std::ifstream copied(copy, std::ios::binary);
  std::ifstream shipped(title, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copied), {}),
            std::string(std::istreambuf_iterator<char>(shipped), {}));
  EXPECT_TRUE(std::filesystem::is_empty(window_folder_.path())) << "the current folder stays as it was";
  // The desktop finds the menu entry, and its icon, by the window's class.
  const CommandResult by_class = run_command(
      {"xdotool", "search", "--class", "^io\\.github\\.doodlux\\.Doodlux$"}, 5, display_->environment());
  EXPECT_EQ(by_class.output, window_ + "\n");
  // Its own icon too, for the desktops that take it from the window: the installed 128-pixel one.
  const std::optional<WindowIcon> icon = display_->icon(window_);
  ASSERT_TRUE(icon) << "the window has no icon";
  const RgbImage installed =
      read_png(DOODLUX_BINARY_DIR "/share/icons/hicolor/128x128/apps/io.github.doodlux.Doodlux.png");
  ASSERT_EQ(icon->width, installed.width);
  ASSERT_EQ(icon->height, installed.height);
  EXPECT_EQ(icon->argb[0] >> 24, 0u) << "the rounded corner is transparent";
  int differing = 0;
  for (std::size_t i = 0; i < icon->argb.size(); ++i) {
    const std::uint32_t pixel = icon->argb[i];
    const std::uint8_t* rgb = &installed.rgb[3 * i];
    if (pixel >> 24 == 0xff &&
        (((pixel >> 16) & 0xff) != rgb[0] || ((pixel >> 8) & 0xff) != rgb[1] || (pixel & 0xff) != rgb[2]))
      ++differing;
  }
  EXPECT_EQ(differing, 0);

  program_->send_signal(SIGTERM);
  EXPECT_EQ(program_->wait_for_exit(5), 128 + SIGTERM);
  std::istringstream said(log());
  for (std::string line; std::getline(said, line);) EXPECT_TRUE(line.starts_with("doodlux: ")) << line;
}

TEST_F(WindowRun, KeepsItsDrawingsInTheFolderGivenAsItIs) {
  const std::filesystem::path home = work_.path() / "home";
  const std::filesystem::path chosen = work_.path() / "chosen";
  std::filesystem::create_directory(home);
  std::filesystem::create_directory(chosen);
  start({.arguments = {"--dir", chosen.string()}, .settings = {"HOME=" + home.string()}});
  expect_started();
  type({"space"});
  type(repeated("Right", 3));
  type({"s"}, 0.3);
  type({"1"}, 0.3);
  for (int tries = 0; tries < 50 && !std::filesystem::exists(chosen / "DOODLUX1.DWG"); ++tries)
    pause_for(0.1);
  EXPECT_TRUE(std::filesystem::exists(chosen / "DOODLUX1.DWG")) << log();
  EXPECT_FALSE(std::filesystem::exists(chosen / "DOODLUX.DAT")) << "no title drawing is copied in";
  EXPECT_TRUE(std::filesystem::is_empty(home)) << "no ~/Doodlux";
  EXPECT_TRUE(std::filesystem::is_empty(window_folder_.path())) << "nothing in the current folder";
}

class WindowSignal : public WindowRun, public testing::WithParamInterface<int> {};

TEST_P(WindowSignal, EndsCleanlyAndKeepsTheDrawing) {
  start();
  expect_started();
  type({"space"});
  type(repeated("Right", 8));
  program_->send_signal(GetParam());
  EXPECT_EQ(program_->wait_for_exit(5), 128 + GetParam()) << log();
  expect_kept_stroke();
}

INSTANTIATE_TEST_SUITE_P(Signals, WindowSignal, testing::Values(SIGINT, SIGTERM, SIGHUP));

// Ended from outside at a moment the program did not choose: the drawing is kept as a signal
// keeps it, and the status tells why it ended.
struct OutsideEnd {
  const char* name;
  void (*end)(VirtualDisplay& display, const std::string& window);
  int status;
  const char* file = kStrokeFile;
};

class WindowEndedFromOutside : public WindowRun, public testing::WithParamInterface<OutsideEnd> {};

TEST_P(WindowEndedFromOutside, KeepsTheDrawing) {
  start();
  expect_started();
  type({"space"});
  type(repeated("Right", 8));
  // Every key taken before the end, however loaded the machine.
  expect_window_shows(headless_screen("key Space\nkey Right 8\n"), "the stroke");
  GetParam().end(*display_, window_);
  EXPECT_EQ(program_->wait_for_exit(5), GetParam().status) << log();
  expect_kept_stroke(GetParam().file);
}

constexpr int kDisplayLost = 4;

INSTANTIATE_TEST_SUITE_P(
    Ends, WindowEndedFromOutside,
    testing::Values(
        OutsideEnd{"ClientKilled",
                   [](VirtualDisplay& d, const std::string& w) { ASSERT_TRUE(d.kill_client(w)); },
                   kDisplayLost},
        OutsideEnd{"WindowDestroyed",
                   [](VirtualDisplay& d, const std::string& w) { ASSERT_TRUE(d.destroy_window(w)); },
                   kDisplayLost},
        OutsideEnd{"ServerEnded", [](VirtualDisplay& d, const std::string&) { d.end_server(); },
                   kDisplayLost},
        // A close is no answer to the save question, as a typed N is.
        OutsideEnd{"CloseAtTheSaveQuestion",
                   [](VirtualDisplay& d, const std::string& w) {
                     ASSERT_TRUE(d.type_keys({"Escape"}, 0));
                     pause_for(0.3);
                     ASSERT_TRUE(d.type_keys({"n"}, 0));
                     pause_for(0.3);
                     ASSERT_TRUE(d.request_close(w));
                   },
                   0,
                   // The N is recorded, as in a save at that question.
                   " 5 , 2 , 160 , 70 , 15 , 0 \r\n160,70,0,32,160,70,168,70,0,27,0,0,<END>\r\n"}),
    test_support::CaseName{});

TEST_F(WindowRun, ADrawingThatCanBeKeptNowhereIsSaidInTheWindowBeforeItCloses) {
  const std::filesystem::path drawings = work_.path() / "drawings";
  std::filesystem::create_directory(drawings);
  std::ofstream(work_.path() / "file") << "not a folder";
  start({.arguments = {"--dir", drawings.string()},
         .settings = {"XDG_STATE_HOME=" + (work_.path() / "file").string()}});
  expect_started();
  type({"space"});
  type(repeated("Right", 8));
  std::filesystem::remove_all(drawings);  // as a removed stick or a lost network folder
  program_->send_signal(SIGTERM);
  // Said in the window, which waits for a key before it goes.
  ASSERT_TRUE(display_->find_window("DOODLUX - the drawing could not be kept", 5)) << log();
  pause_for(0.5);
  EXPECT_TRUE(program_->running());
  type({"Return"}, 0);
  EXPECT_EQ(program_->wait_for_exit(5), 5) << log();
  EXPECT_NE(log().find("cannot be kept"), std::string::npos) << log();
}

// kill -9 at a random moment while keys are typed: the next start finds the journal and keeps it
// as a recovery file holding at least every step made two seconds before the kill. DOODLUX_KILLS
// sets how many kills (bench/window/kill_check.sh makes many); DOODLUX_KILL_FIGURES names a file
// that gets a line per kill: seconds typed, keys typed by then, keys recovered.
TEST_F(WindowRun, KilledAtARandomMomentLosesAtMostTheLastTwoSecondsOfSteps) {
  const char* asked = std::getenv("DOODLUX_KILLS");
  const int kills = asked != nullptr ? std::atoi(asked) : 3;
  const char* figures_path = std::getenv("DOODLUX_KILL_FIGURES");
  std::ofstream figures;
  if (figures_path != nullptr) figures.open(figures_path, std::ios::app);
  std::random_device seed;
  std::mt19937 random(seed());
  constexpr int kKeys = 60;
  std::uniform_real_distribution<double> moment(0.3, 3.5);
  constexpr double kKeyEvery_s = 0.06;
  constexpr int kSlackKeys = 3;  // xdotool's own start, a key still on its way
  for (int kill = 0; kill < kills; ++kill) {
    for (const auto& entry : std::filesystem::directory_iterator(window_folder_.path()))
      std::filesystem::remove_all(entry.path());
    start();
    expect_started();
    type({"space"});
    std::vector<std::string> typing{"xdotool", "key", "--delay",
                                    std::to_string(std::lround(kKeyEvery_s * 1000))};
    for (int i = 0; i < kKeys; ++i) typing.push_back("Right");
    const auto typing_began = std::chrono::steady_clock::now();
    ChildProcess typist(typing, ChildProcess::Options{display_->environment(), {}, {}});
    pause_for(moment(random));
    program_->send_signal(SIGKILL);
    const double killed_s =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - typing_began).count();
    ASSERT_EQ(program_->wait_for_exit(5), 128 + SIGKILL);
    // Let it finish: stopped between a press and its release, the key would stay down for the
    // next program.
    ASSERT_EQ(typist.wait_for_exit(10), 0);

    // The next start, headless, in the same folder.
    const std::filesystem::path nothing = work_.path() / "nothing.txt";
    std::ofstream(nothing) << "";
    ChildProcess next(
        {kProgram, "--headless", "--script", nothing.string(), "--dir", window_folder_.path().string()}, {});
    ASSERT_EQ(next.wait_for_exit(30), 0);
    std::string recovered;
    for (const auto& entry : std::filesystem::directory_iterator(window_folder_.path())) {
      const std::string name = entry.path().filename().string();
      EXPECT_FALSE(name.starts_with(".DOODLUX-JOURNAL-")) << name << " left";
      if (name.starts_with("DOODLUX-RECOVERED-")) {
        std::ifstream in(entry.path(), std::ios::binary);
        recovered.assign(std::istreambuf_iterator<char>(in), {});
      }
    }
    // The stroke's end is the last row: x = 160 + the Right keys the program took.
    const std::size_t end = recovered.rfind(",70,0,0,<END>");
    const std::size_t x_at = recovered.rfind(',', end - 1);
    const int kept_keys = end == std::string::npos ? 0 : std::atoi(recovered.c_str() + x_at + 1) - 160;
    const int typed_keys = std::min(kKeys, static_cast<int>(killed_s / kKeyEvery_s) + 1);
    const int owed_keys = std::max(0, static_cast<int>((killed_s - 2) / kKeyEvery_s) - kSlackKeys);
    EXPECT_GE(kept_keys, owed_keys) << "killed after " << killed_s << " s\n" << recovered;
    EXPECT_LE(kept_keys, typed_keys) << "killed after " << killed_s << " s\n" << recovered;
    if (figures.is_open()) figures << killed_s << ' ' << typed_keys << ' ' << kept_keys << '\n';
  }
}

TEST(WindowCommandLine, WithoutADisplayTheProgramSaysItCannotUseTheAdapter) {
  const CommandResult run = run_command(
      {kProgram}, 20,
      environment_with(
          {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}, {"XDG_RUNTIME_DIR", ""}}));
  EXPECT_EQ(run.status, 1);
  // Only the program's own words, none from the libraries under SDL.
  EXPECT_EQ(run.output,
            "doodlux: cannot open a window (no display)\n"
            "doodlux: < Doodlux can't use Display Adapter! >\n");
}

TEST(WindowCommandLine, TellsItsVersionAndTheSdlItRunsOn) {
  const CommandResult run = run_command({kProgram, "--version"}, 20);
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(std::regex_match(run.output, std::regex("doodlux 1\\.0\\.0 \\(SDL 2\\.[0-9]+\\.[0-9]+\\)\n")))
      << run.output;
}

TEST(WindowCommandLine, RefusesAnUnknownOption) {
  const CommandResult run = run_command({kProgram, "--colour"}, 20, environment_with({{"DISPLAY", ""}}));
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.output.find("--colour"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace window_test
