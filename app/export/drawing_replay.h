#pragma once
// A drawing replayed the way the window replays it, for export: the program runs on the headless
// host on its virtual clock, loads the drawing with its own load command, and is stopped the moment
// its replay ends. Everything it showed and sounded on the way can be watched.
//
// The replay starts when the load command takes the drawing's number (the screen is then cleared
// and the drawing's colour shown) and ends when the program, having read the drawing's end or left
// the replay in some other way, first waits for the user again. A question that a replayed row asks (a
// recorded ESC) is answered with ENTER, its default, as at once as a person could.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/host.h"
#include "platform/screen/screen.h"

namespace app_export {

// Called as the virtual clock moves on from from_s to to_s (seconds from the replay's start): the
// screen shows all that while what it shows now.
using ScreenWatcher = std::function<void(double from_s, double to_s, const platform::Screen& screen)>;

struct ReplayOutcome {
  bool replayed = false;              // false: the program could not read the drawing's header
  std::string stop_reason;            // not empty when the run had to be stopped before the replay ended
  double duration_s = 0;              // from the replay's start to its end
  std::vector<platform::Tone> tones;  // every tone that started in the replay, times from its start
};

class DrawingReplay {
 public:
  // bytes: the drawing file's contents.
  explicit DrawingReplay(const std::string& bytes);
  ~DrawingReplay();
  DrawingReplay(const DrawingReplay&) = delete;
  DrawingReplay& operator=(const DrawingReplay&) = delete;

  // Runs the replay, once. The screen afterwards is its last picture, without the pen cursor.
  ReplayOutcome run(const ScreenWatcher& watcher);
  const platform::Screen& screen() const;

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace app_export
