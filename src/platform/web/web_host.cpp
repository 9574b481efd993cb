/*
 * Joins the program's waits to the browser's event loop. poll() keeps keys, sound and picture up
 * to date, while sleep_until() feeds touch steps or sleeps until the earliest thing due. The
 * exported functions at the end pass the page's events to the running host, and do nothing or
 * return zero or an empty text when there is none.
 */
#include "platform/web/web_host.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "platform/machine.h"
#include "platform/web/browser.h"

namespace platform::web {
namespace {

// A changed screen is shown at most this often: a frame of most displays.
constexpr double kFrameSeconds = 1.0 / 60;
// A program busy this long without waiting still lets the page show frames and take input.
constexpr double kLongestBusySeconds = 0.1;
// Browsers take timeouts up to about 24 days; a wait without end sleeps this long at a time.
constexpr double kLongestSleepMs = 3600.0 * 1000;

// Set by the constructor and cleared by the destructor, not owned; the exported functions check it
// before each use.
WebHost* g_running = nullptr;

// Other buttons give 0, which pointer_button() ignores.
int button_bit(int browser_button) {
  switch (browser_button) {
    case 0: return kLeftButton;
    case 1: return kMiddleButton;
    case 2: return kRightButton;
    default: return 0;
  }
}

}  // namespace

WebHost::WebHost()
    : start_ms_(browser::now_ms()), start_time_of_day_s_(local_time_of_day_s()), pacer_(kFrameSeconds) {
  g_running = this;
}

WebHost::~WebHost() { g_running = nullptr; }

void WebHost::configure(Machine& machine) const { machine.mouse.set_present(true); }

void WebHost::set_saved_text(std::function<std::string()> saved_text) { saved_text_ = std::move(saved_text); }

std::string WebHost::saved_text() const { return saved_text_ ? saved_text_() : std::string(); }

bool WebHost::drop(const std::string& path) { return machine().document.drop(path); }

void WebHost::set_unsaved_steps(std::function<bool()> unsaved_steps) {
  unsaved_steps_ = std::move(unsaved_steps);
}

void WebHost::set_line_on(std::function<bool()> line_on) { line_on_ = std::move(line_on); }

// Seconds since the host was constructed, so that deadlines, key repeats, frames and sound share
// one time line.
double WebHost::now_s() const { return (browser::now_ms() - start_ms_) / 1000; }

double WebHost::start_time_of_day_s() const { return start_time_of_day_s_; }

void WebHost::poll() {
  Machine& the_machine = machine();
  const double now = now_s();
  the_machine.keyboard.advance(now);
  audio_.pump(now);
  const std::uint64_t changes = the_machine.screen.change_count();
  if (pacer_.due(changes, now)) {
    view_.present(the_machine.screen, pacer_.repainting());
    // The clock is read again here because painting took time: the pacer gets both the start and
    // the end of it.
    pacer_.presented(changes, now, now_s());
  }
  if (const auto notice = the_machine.document.take_notice()) browser::say(*notice);
  // The deadline has already passed, so this normally sleeps for 0 ms, just long enough to let the
  // browser in. If a touch step was fed instead, last_sleep_s_ stays as it was and the next poll
  // tries again.
  if (now - last_sleep_s_ > kLongestBusySeconds) sleep_until(now);
}

void WebHost::sleep_until(double deadline_s) {
  // A touch goes on only while the program waits for input; what it fed ends the wait.
  if (waiting_for_input() && touch_.feed(machine().mouse, machine().keyboard, line_on_ && line_on_())) return;
  const double now = now_s();
  double wake = deadline_s;
  if (const auto repeat = machine().keyboard.next_repeat_s()) wake = std::min(wake, *repeat);
  if (const auto frame = pacer_.next_due_s()) wake = std::min(wake, *frame);
  if (const auto sound = audio_.next_pump_s()) wake = std::min(wake, *sound);
  // With a deadline 0.5 s away and sound due in 0.02 s, this sleeps 20 ms. A time already past
  // gives 0, and an endless wait is cut to an hour, after which the caller has to wait again.
  browser::sleep_ms(std::clamp((wake - now) * 1000, 0.0, kLongestSleepMs));
  last_sleep_s_ = now_s();
}

void WebHost::sound(const Tone& tone) { audio_.play(tone, now_s()); }

double WebHost::sound_lag_s() const { return audio_.lag_s(); }

int WebHost::key_id(const std::string& code) {
  // Ids count up from 1 in the order the keys are first seen. Entries are not removed, so a
  // physical key keeps its id and its release finds the same one.
  return key_ids_.try_emplace(code, static_cast<int>(key_ids_.size()) + 1).first->second;
}

int WebHost::key_down(const BrowserKey& key, const std::string& code) {
  const std::optional<ProgramKey> meaning = program_key(key);
  // A key without a meaning gets no id and is not marked as held, so its release is ignored too.
  if (!meaning) return 0;
  const int id = key_id(code);
  keys_down_.insert(id);
  machine().keyboard.key_down(id, meaning->text, now_s());
  return meaning->browser_acts_too ? 2 : 1;
}

void WebHost::key_up(const std::string& code) {
  const auto found = key_ids_.find(code);
  // Skips keys that were never passed on and keys release_keys() has already let go, so the
  // keyboard gets one release for each held key.
  if (found == key_ids_.end() || keys_down_.erase(found->second) == 0) return;
  machine().keyboard.key_up(found->second, now_s());
}

void WebHost::release_keys() {
  for (const int id : keys_down_) machine().keyboard.key_up(id, now_s());
  keys_down_.clear();
}

void WebHost::pointer_moved(double dx, double dy, double width, double height) {
  if (width <= 0 || height <= 0) return;
  Mouse& mouse = machine().mouse;
  // Scales page pixels to screen pixels: on a canvas shown twice as wide as the screen, a move of
  // 10 counts as 5. The tracker also gets the mouse's present state and may return no new
  // position.
  if (const auto moved =
          pointer_.move(dx * kScreenWidth / width, dy * kScreenHeight / height, mouse.read())) {
    mouse.move_to(moved->x, moved->y);
  }
}

void WebHost::pointer_button(int button, bool down) {
  if (const int bit = button_bit(button); bit != 0) machine().mouse.set_buttons(bit, down);
}

void WebHost::touch(Touch what, double x, double y, double width, double height) {
  if (width <= 0 || height <= 0) return;
  const auto to_screen = [](double at, double across, int pixels) {
    // Rounds down, then holds the result on the screen: for 320 pixels shown 640 wide, 639 gives
    // 319, 640 gives 320 and is cut to 319, and -1 gives 0.
    return std::clamp(static_cast<int>(std::floor(at * pixels / across)), 0, pixels - 1);
  };
  const int sx = to_screen(x, width, kScreenWidth);
  const int sy = to_screen(y, height, kScreenHeight);
  switch (what) {
    case Touch::Down: touch_.down(sx, sy); break;
    case Touch::Move: touch_.move(sx, sy); break;
    case Touch::Up: touch_.up(); break;
    case Touch::Cancel: touch_.cancel(); break;
    case Touch::TwoFingerTap: touch_.right_click(); break;
  }
}

void WebHost::repaint() { pacer_.repaint(); }

void WebHost::deliver_screenshot() {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kScreenWidth) * kScreenHeight * 4);
  machine().screen.to_rgba(rgba.data());
  const picture::RgbImage picture =
      picture::monitor_picture(rgba.data(), kScreenHeight, picture::kScreenshotWidth);
  // Three bytes a pixel become four: 6 bytes of RGB need 8 here.
  screenshot_rgba_.resize(picture.rgb.size() / 3 * 4);
  for (std::size_t from = 0, to = 0; from < picture.rgb.size(); from += 3, to += 4) {
    std::copy_n(picture.rgb.begin() + static_cast<std::ptrdiff_t>(from), 3,
                screenshot_rgba_.begin() + static_cast<std::ptrdiff_t>(to));
    screenshot_rgba_[to + 3] = 255;
  }
  browser::deliver_screenshot(screenshot_rgba_.data(), picture.size.width, picture.size.height);
}

bool WebHost::unsaved_steps() const { return unsaved_steps_ && unsaved_steps_(); }

bool WebHost::idle() const {
  // A frame still due counts as not idle, as does a touch step that is queued or not yet taken by
  // the program.
  return waiting_for_input() && !machine().keyboard.has_key() && !pacer_.next_due_s() &&
         !touch_.busy(machine().mouse, machine().keyboard);
}

// What the page's event handlers call. The key texts come in buffers the page writes into.
namespace {

// The page fills these before it calls doodlux_key_down() or doodlux_key_up(). They are read as
// zero-terminated strings, so 63 bytes of text fit.
char g_key_text[64];
char g_key_code[64];

bool running() { return g_running != nullptr; }

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE char* doodlux_key_text() { return g_key_text; }
EMSCRIPTEN_KEEPALIVE char* doodlux_key_code() { return g_key_code; }

EMSCRIPTEN_KEEPALIVE int doodlux_key_down(int ctrl, int alt, int meta, int shift) {
  if (!running()) return 0;
  const BrowserKey key{g_key_text, ctrl != 0, alt != 0, meta != 0, shift != 0};
  return g_running->key_down(key, g_key_code);
}

EMSCRIPTEN_KEEPALIVE void doodlux_key_up() {
  if (running()) g_running->key_up(g_key_code);
}

EMSCRIPTEN_KEEPALIVE void doodlux_release_keys() {
  if (running()) g_running->release_keys();
}

EMSCRIPTEN_KEEPALIVE void doodlux_pointer_moved(double dx, double dy, double width, double height) {
  if (running()) g_running->pointer_moved(dx, dy, width, height);
}

EMSCRIPTEN_KEEPALIVE void doodlux_pointer_button(int button, int down) {
  if (running()) g_running->pointer_button(button, down != 0);
}

EMSCRIPTEN_KEEPALIVE void doodlux_touch(int what, double x, double y, double width, double height) {
  // The number comes from the page, so it is checked before the cast. TwoFingerTap has to stay the
  // last Touch value for this check to hold.
  if (running() && what >= 0 && what <= static_cast<int>(WebHost::Touch::TwoFingerTap)) {
    g_running->touch(static_cast<WebHost::Touch>(what), x, y, width, height);
  }
}

EMSCRIPTEN_KEEPALIVE void doodlux_repaint() {
  if (running()) g_running->repaint();
}

EMSCRIPTEN_KEEPALIVE int doodlux_idle() { return running() && g_running->idle() ? 1 : 0; }

// The page gets the screenshot through Module.doodlux.screenshot.
EMSCRIPTEN_KEEPALIVE void doodlux_screenshot() {
  if (running()) g_running->deliver_screenshot();
}

EMSCRIPTEN_KEEPALIVE int doodlux_unsaved_steps() { return running() && g_running->unsaved_steps() ? 1 : 0; }

// The text stays until the next call.
EMSCRIPTEN_KEEPALIVE const char* doodlux_saved_text() {
  // Static, so that the returned pointer outlives the call.
  static std::string text;
  text = running() ? g_running->saved_text() : std::string();
  return text.c_str();
}

EMSCRIPTEN_KEEPALIVE int doodlux_drop(const char* path) { return running() && g_running->drop(path) ? 1 : 0; }

}  // extern "C"

}  // namespace platform::web
