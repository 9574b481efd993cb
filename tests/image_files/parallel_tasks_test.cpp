// Tasks run at once: each exactly once, however many, run after run, whether expected or not, and
// failures reported.
#include "platform/image_files/parallel_tasks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

namespace platform::image_files {
namespace {

TEST(ParallelTasks, RunsEachTaskOnceRunAfterRun) {
  for (const std::size_t count : {0u, 1u, 2u, 7u, 200u}) {
    // Threads readied for the tasks, and for tasks that never come.
    expect_parallel_tasks(count);
    expect_parallel_tasks(count / 2);
    std::vector<std::atomic<int>> runs(count);
    run_in_parallel(count, [&](std::size_t i) { ++runs[i]; });
    for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(runs[i], 1) << "task " << i << " of " << count;
  }
}

TEST(ParallelTasks, RethrowsAFailureOnceEveryTaskHasRun) {
  std::atomic<int> runs = 0;
  const auto failing = [&](std::size_t i) {
    ++runs;
    if (i % 3 == 1) throw std::runtime_error("task failed");
  };
  EXPECT_THROW(run_in_parallel(30, failing), std::runtime_error);
  EXPECT_EQ(runs, 30);
  // The threads are there for the next run.
  runs = 0;
  run_in_parallel(30, [&](std::size_t) { ++runs; });
  EXPECT_EQ(runs, 30);
}

}  // namespace
}  // namespace platform::image_files
