// The bookkeeping of kept steps on its own: where the saved state is once steps are dropped or
// given up.
#include "core/undo_history.h"

#include <gtest/gtest.h>

namespace core {
namespace {

// A moment without a picture: the bookkeeping looks at positions only.
DrawingMoment MomentAt(std::size_t position) {
  DrawingMoment moment;
  moment.position = position;
  return moment;
}

KeptDrawing StartedDrawing() {
  KeptDrawing drawing;
  drawing.moments.push_back(MomentAt(0));
  return drawing;
}

// Makes `count` steps, keeping a (pictureless) moment wherever one is wanted.
void MakeSteps(KeptDrawing& drawing, std::size_t count, bool changesFile) {
  for (std::size_t i = 0; i < count; ++i) {
    drawing.AppendStep(KeptStep{.changesFile = changesFile});
    if (drawing.WantsMoment(drawing.position)) drawing.KeepMoment(MomentAt(drawing.position));
  }
}

TEST(KeptDrawing, DropsTheSavedPositionWithTheStepsAfterAnUndoUnlessTheyChangedNoFile) {
  for (const bool changesFile : {false, true}) {
    KeptDrawing drawing = StartedDrawing();
    MakeSteps(drawing, 3, true);
    MakeSteps(drawing, 2, changesFile);
    drawing.savedPosition = 5;
    drawing.position = 3;
    EXPECT_EQ(drawing.UnsavedAt(3), changesFile);
    MakeSteps(drawing, 1, false);
    EXPECT_EQ(drawing.steps.size(), 4U);
    EXPECT_EQ(drawing.savedPosition.has_value(), !changesFile);
    EXPECT_EQ(drawing.UnsavedAt(4), changesFile);
  }
}

TEST(KeptDrawing, GivesUpTheOlderHalfOfTooManyStepsAndTheSavedPositionIfItWasThere) {
  for (const std::size_t saved : {std::size_t{100}, kMaxKeptSteps - 10}) {
    KeptDrawing drawing = StartedDrawing();
    MakeSteps(drawing, saved, true);
    drawing.savedPosition = saved;
    MakeSteps(drawing, kMaxKeptSteps + 1 - saved, false);
    const std::size_t givenUp = kMaxKeptSteps / 2;
    EXPECT_EQ(drawing.steps.size(), kMaxKeptSteps + 1 - givenUp);
    EXPECT_EQ(drawing.position, drawing.steps.size());
    EXPECT_EQ(drawing.moments.front().position, 0U);
    EXPECT_LE(drawing.moments.size(), kMaxMomentsKept + 1);
    EXPECT_LE(drawing.steps.capacity(), kMaxKeptSteps) << "the bound holds for what is allocated";
    if (saved < givenUp) {
      EXPECT_FALSE(drawing.savedPosition);
    } else {
      EXPECT_EQ(drawing.savedPosition, saved - givenUp);
      EXPECT_FALSE(drawing.UnsavedAt(drawing.position));
    }
  }
}

}  // namespace
}  // namespace core
