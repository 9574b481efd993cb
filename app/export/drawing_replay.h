#pragma once
// A drawing replayed the way the window replays it, for export: the program runs on the headless
// host on its virtual clock, loads the drawing with its own load command, and is stopped the moment
// its replay ends. Everything it showed and sounded on the way can be watched.
//
// The replay starts when the load command takes the drawing's number (the screen is then cleared
// and the drawing's colour shown) and ends when the program, having read the drawing's end or left
// the replay in some other way, first waits for the user again. A question that a replayed row asks (a
// recorded ESC) is answered with ENTER, its default, as at once as a person could.
#include <memory>
#include <string>

#include "platform/host/host.h"
#include "platform/screen/screen.h"

namespace app_export {

// What the replay shows and sounds as it goes, times in seconds from the replay's start. Nothing
// of it is kept here, so a replay of any length costs what its watcher keeps.
class ReplayWatcher {
 public:
  virtual ~ReplayWatcher() = default;
  // The virtual clock moves on from from_s to to_s: the screen shows all that while what it shows now.
  virtual void time_passes(double /*from_s*/, double /*to_s*/, const platform::Screen& /*screen*/) {}
  // A tone that starts in the replay. Tones come in order of their start, and none starts before
  // the time last passed.
  virtual void tone(const platform::Tone& /*tone*/) {}
};

struct ReplayOutcome {
  bool replayed = false;    // false: the program could not read the drawing's header
  std::string stop_reason;  // not empty when the run had to be stopped before the replay ended
  double duration_s = 0;    // from the replay's start to its end
};

class DrawingReplay {
 public:
  // text: the drawing file's contents, or as much of them as the program reads (see drawing_text.h).
  explicit DrawingReplay(const std::string& text);
  ~DrawingReplay();
  DrawingReplay(const DrawingReplay&) = delete;
  DrawingReplay& operator=(const DrawingReplay&) = delete;

  // Runs the replay, once. The screen afterwards is its last picture, without the pen cursor.
  ReplayOutcome run(ReplayWatcher& watcher);
  const platform::Screen& screen() const;

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace app_export
