#pragma once
// The host in a web page: the canvas, the page's audio, the keyboard and the pointer, on the
// page's clock.
//
// The program's waits give control back to the browser (Asyncify keeps the program's stack), each
// until input arrives, the next key repeat, a frame or a stretch of sound is due, or the time is
// up: an idle page costs next to nothing. A changed screen is shown at most once per display
// frame, and only when something changed. Input reaches the host from the page's event handlers
// through the functions exported in web_host.cpp, which run while the program sleeps.
//
// One host per page: the exported functions reach the one that is running.
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/host/pointer_tracker.h"
#include "platform/host/real_time_host.h"
#include "platform/picture/frame_pacer.h"
#include "platform/picture/still_picture.h"
#include "platform/web/browser_keys.h"
#include "platform/web/canvas_view.h"
#include "platform/web/touch_pen.h"
#include "platform/web/web_audio.h"

namespace platform::web {

class WebHost : public RealTimeHost {
 public:
  WebHost();
  ~WebHost() override;
  WebHost(const WebHost&) = delete;
  WebHost& operator=(const WebHost&) = delete;

  // Tells the machine what it has (a mouse); call after constructing the Machine.
  void configure(Machine& machine) const;
  // How to tell whether leaving the page now would lose steps drawn since the last save or load:
  // the page then asks the browser's "leave page?" question.
  void set_unsaved_steps(std::function<bool()> unsaved_steps);
  // How to tell whether the program's line is on, which a touch turns on and off.
  void set_line_on(std::function<bool()> line_on);
  // How to get the drawing's text as a save writes it, for the page's share link.
  void set_saved_text(std::function<std::string()> saved_text);

  double now_s() const override;
  double start_time_of_day_s() const override;
  void poll() override;
  void sound(const Tone& tone) override;
  double sound_lag_s() const override;

  // --- from the page's event handlers ---
  // A key went down or up; `code` names the physical key. Returns what the page should do with
  // the event: 0 not the program's, 1 the program's alone, 2 the program's and the browser's too.
  int key_down(const BrowserKey& key, const std::string& code);
  void key_up(const std::string& code);
  // The page lost the keyboard: every key held is let go.
  void release_keys();
  // The pointer moved by (dx, dy) over a canvas shown width x height (all in CSS pixels).
  void pointer_moved(double dx, double dy, double width, double height);
  // The drawing's text as a save writes it; empty before the program runs.
  std::string saved_text() const;
  // A file dropped onto the page, put at `path` in the page's files: false when the program is
  // busy (it says so).
  bool drop(const std::string& path);
  // A button (0 left, 1 middle, 2 right, as the browser numbers them) went down or up.
  void pointer_button(int button, bool down);
  // A finger or pen at (x, y) over a canvas shown width x height (CSS pixels) went down, moved or
  // went up; or a second finger came (the stroke is taken back); or a two-finger tap was made.
  enum class Touch { Down = 0, Move = 1, Up = 2, Cancel = 3, TwoFingerTap = 4 };
  void touch(Touch what, double x, double y, double width, double height);
  // The page needs the whole picture again.
  void repaint();
  // The program waits for input with none waiting, and the canvas shows the screen as it is.
  bool idle() const;
  bool unsaved_steps() const;
  // Hands the whole screen, as a screenshot shows it (4:3, picture::kScreenshotWidth across), to
  // the page.
  void deliver_screenshot();

 private:
  void sleep_until(double deadline_s) override;
  int key_id(const std::string& code);

  double start_ms_;
  double start_time_of_day_s_;
  double last_sleep_s_ = 0;
  CanvasView view_;
  WebAudio audio_;
  picture::FramePacer pacer_;
  PointerTracker pointer_;
  std::map<std::string, int> key_ids_;
  std::set<int> keys_down_;
  std::function<bool()> unsaved_steps_;
  std::function<std::string()> saved_text_;
  std::function<bool()> line_on_;
  TouchPen touch_;
  std::vector<std::uint8_t> screenshot_rgba_;
};

}  // namespace platform::web
