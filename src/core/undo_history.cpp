#include "core/undo_history.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace core {

namespace {

// Whether any of the steps from..to (1-based positions, either order) changes the saved file.
bool AnyChangesFile(const std::vector<KeptStep>& steps, std::size_t a, std::size_t b) {
  const auto [from, to] = std::minmax(a, b);
  return std::any_of(steps.begin() + static_cast<std::ptrdiff_t>(from),
                     steps.begin() + static_cast<std::ptrdiff_t>(to),
                     [](const KeptStep& step) { return step.changesFile; });
}

// Gives up the older half of the steps: the first moment in the newer half becomes the start.
void ForgetOldestSteps(KeptDrawing& d) {
  const auto newStart = std::find_if(d.moments.begin(), d.moments.end(), [&d](const DrawingMoment& m) {
    return m.position >= d.steps.size() / 2;
  });
  if (newStart == d.moments.end() || newStart == d.moments.begin()) return;
  const std::size_t dropped = newStart->position;
  d.moments.erase(d.moments.begin(), newStart);
  for (DrawingMoment& moment : d.moments) moment.position -= dropped;
  d.steps.erase(d.steps.begin(), d.steps.begin() + static_cast<std::ptrdiff_t>(dropped));
  d.position -= dropped;
  if (d.savedPosition && *d.savedPosition >= dropped) {
    *d.savedPosition -= dropped;
  } else {
    d.savedPosition.reset();
  }
}

// Drops the steps after the position (and the moments taken after them); the saved position with
// them, unless the drawing there was the same as at the position.
void DropStepsAfterPosition(KeptDrawing& d) {
  if (d.savedPosition && *d.savedPosition > d.position) {
    if (AnyChangesFile(d.steps, d.position, *d.savedPosition)) {
      d.savedPosition.reset();
    } else {
      d.savedPosition = d.position;
    }
  }
  d.steps.resize(d.position);
  std::erase_if(d.moments, [&d](const DrawingMoment& m) { return m.position > d.position; });
}

}  // namespace

const DrawingMoment& KeptDrawing::MomentBefore(std::size_t at) const {
  const auto after = std::upper_bound(moments.begin(), moments.end(), at,
                                      [](std::size_t p, const DrawingMoment& m) { return p < m.position; });
  return *std::prev(after);
}

bool KeptDrawing::WantsMoment(std::size_t at) const {
  return at % momentSpacing == 0 && at > moments.back().position;
}

void KeptDrawing::KeepMoment(DrawingMoment moment) {
  moments.push_back(std::move(moment));
  if (moments.size() <= kMaxMomentsKept + 1) return;
  momentSpacing *= 2;
  // The start always stays; of the others, those off the new spacing go.
  std::erase_if(moments, [this](const DrawingMoment& m) {
    return m.position != moments.front().position && m.position % momentSpacing != 0;
  });
}

void KeptDrawing::AppendStep(const KeptStep& step) {
  DropStepsAfterPosition(*this);
  // Before the vector would grow beyond the bound.
  if (steps.size() >= kMaxKeptSteps) ForgetOldestSteps(*this);
  steps.push_back(step);
  ++position;
}

bool KeptDrawing::UnsavedAt(std::size_t at) const {
  return !savedPosition || AnyChangesFile(steps, at, *savedPosition);
}

void UndoHistory::BeginDrawing(DrawingMoment start, bool keepEarlier, bool savedAtStart) {
  start.position = 0;
  KeptDrawing drawing;
  drawing.moments.push_back(std::move(start));
  if (!savedAtStart) drawing.savedPosition.reset();
  if (keepEarlier && Active()) {
    drawing.justBegun = true;
    // Like any new step, this drops what could have been made again.
    DropLaterDrawings();
    KeptDrawing& left = drawings.back();
    DropStepsAfterPosition(left);
    // Only its start: going back rebuilds it once, keeping moments again on the way.
    left.moments.resize(1);
    left.momentSpacing = kFirstMomentSpacing;
    left.steps.shrink_to_fit();
    if (drawings.size() > kMaxEarlierDrawings) drawings.erase(drawings.begin());
  } else {
    drawings.clear();
  }
  drawings.push_back(std::move(drawing));
  current = drawings.size() - 1;
}

void UndoHistory::DropLaterDrawings() { drawings.resize(current + 1); }

}  // namespace core
