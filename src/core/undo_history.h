#pragma once
// What undo and redo keep: for the current drawing and the drawings before it (left by a load or
// an erase), the drawing as it began, the steps made in it since, and pictures of it on the way.
// The state at any step is rebuilt by making the kept steps again from the nearest picture.
// Pure bookkeeping: undo.h rebuilds the program's state from it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/drawing_moment.h"

namespace core {

// One step as the user made it, enough to make it again: its code (0 for a replayed position
// row) and, for a position row or a mouse jump, where the pen went.
struct KeptStep {
  std::int16_t code = 0;
  std::int16_t x = 0;
  std::int16_t y = 0;
  bool changesFile = false;  // a save after it writes something other than before it
};

// At most this many steps are kept: then the older half of them is given up (memory stays bounded).
inline constexpr std::size_t kMaxKeptSteps = std::size_t{1} << 17;
// A moment is kept every this many steps at first; when there would be more than
// kMaxMomentsKept beside the start, every other one goes and the spacing doubles.
inline constexpr std::size_t kFirstMomentSpacing = 1024;
inline constexpr std::size_t kMaxMomentsKept = 16;
// Drawings before the current one that an undo can go back to.
inline constexpr std::size_t kMaxEarlierDrawings = 10;

struct KeptDrawing {
  std::vector<KeptStep> steps;
  std::vector<DrawingMoment> moments;  // by position; the first is the drawing's start
  std::size_t momentSpacing = kFirstMomentSpacing;
  std::size_t position = 0;  // steps made now; those after it can be made again (redo)
  // A position at which the drawing was as last saved or loaded; none once that is lost.
  std::optional<std::size_t> savedPosition = 0;
  // Begun by a load or an erase, with nothing made, taken back or made again in it since but the
  // load's replayed rows: an undo takes the whole load back at once. Kept while the drawing is
  // left, so that going back or forward to it finds it as it was.
  bool justBegun = false;

  // The kept moment to rebuild the drawing at step `at` from: the last one not after it.
  const DrawingMoment& MomentBefore(std::size_t at) const;
  // Whether a moment should be kept at step `at`, just reached.
  bool WantsMoment(std::size_t at) const;
  // Keeps a moment (taken at its position, later than every kept one), thinning them out as above.
  void KeepMoment(DrawingMoment moment);
  // Appends a new step at `position`: the steps that could have been made again are dropped, and
  // the saved position with them unless the drawing there was the same as at `position`.
  void AppendStep(const KeptStep& step);
  // Whether the drawing at step `at` differs from the one last saved or loaded.
  bool UnsavedAt(std::size_t at) const;
};

struct UndoHistory {
  // Oldest first; none before the program's first drawing begins.
  std::vector<KeptDrawing> drawings;
  std::size_t current = 0;

  bool Active() const { return !drawings.empty(); }
  KeptDrawing& Current() { return drawings[current]; }
  // Starts a drawing at `start`, as last saved or not. After a load or an erase the current drawing
  // stays behind it with its steps and its start, to go back to (at most kMaxEarlierDrawings of
  // them), and the new drawing is just begun; otherwise the history starts afresh.
  void BeginDrawing(DrawingMoment start, bool keepEarlier, bool savedAtStart);
  // Before a new step: like the steps that could have been made again, the drawings after the
  // current one, which could have been gone forward to, are dropped.
  void DropLaterDrawings();
};

}  // namespace core
