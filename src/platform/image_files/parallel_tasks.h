#pragma once
// Independent tasks run at once on the machine's cores, for the work of writing large pictures.
// Threads are made when more tasks than there are threads first come at once, up to one a core,
// and then wait for the next tasks until the program ends: making them anew each time would cost
// about as much as the work.
#include <cstddef>
#include <functional>

namespace platform::image_files {

// Runs task(0) to task(count - 1), each once, at the same time on up to as many threads as this
// process may use cores, this one among them; returns when all have ended. When tasks throw, the
// others still run and the first exception is rethrown here. A task must not call this itself.
void run_in_parallel(std::size_t count, const std::function<void(std::size_t)>& task);

// Readies threads for `count` tasks about to come (of the next run_in_parallel): waking a thread
// takes as long as preparing a picture's rows, so the waking had better go on meanwhile. Threads
// so woken look for the tasks for 2 ms, then sleep again.
void expect_parallel_tasks(std::size_t count);

}  // namespace platform::image_files
