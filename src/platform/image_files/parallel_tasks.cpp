#include "platform/image_files/parallel_tasks.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <stop_token>
#include <system_error>
#include <thread>
#include <vector>

namespace platform::image_files {
namespace {

// The cores this process may run on, which may be fewer than the machine has.
std::size_t usable_cores() {
  cpu_set_t cores;
  if (sched_getaffinity(0, sizeof cores, &cores) == 0) return static_cast<std::size_t>(CPU_COUNT(&cores));
  return std::max(1u, std::thread::hardware_concurrency());
}

class Workers {
 public:
  static Workers& shared() {
    static Workers workers;
    return workers;
  }

  void expect(std::size_t count) {
    const std::lock_guard lock(lock_);
    grow(count);
    expected_ = count;
    keen_until_ = Clock::now() + kKeenFor;
    wake_more();
  }

  void run(std::size_t count, const std::function<void(std::size_t)>& task) {
    const std::lock_guard one_at_a_time(running_);
    std::unique_lock lock(lock_);
    grow(count);
    task_ = &task;
    count_ = count;
    next_ = 0;
    finished_ = 0;
    failure_ = nullptr;
    has_work_ = true;
    // The tasks expected are here: once they are taken, the threads need not look for more.
    keen_until_ = {};
    while (next_ < count_) work_one(lock);
    done_.wait(lock, [this] { return finished_ == count_; });
    task_ = nullptr;
    if (failure_) std::rethrow_exception(failure_);
  }

 private:
  using Clock = std::chrono::steady_clock;
  // How long threads woken for expected tasks look for them before they sleep again: longer than
  // a picture takes to prepare.
  static constexpr std::chrono::milliseconds kKeenFor{2};

  Workers() = default;
  ~Workers() {
    // Ends their waits; the threads are joined when destroyed.
    for (std::jthread& thread : threads_) thread.request_stop();
  }

  // Enough threads for `count` tasks at once, this one among them, as far as there are cores.
  void grow(std::size_t count) {
    static const std::size_t cores = usable_cores();
    try {
      while (threads_.size() + 1 < std::min(count, cores))
        threads_.emplace_back([this](const std::stop_token& stop) { serve(stop); });
    } catch (const std::system_error&) {
      // No more threads to be had: the ones there are, this one at least, do the work.
    }
  }

  bool keen() const { return Clock::now() < keen_until_; }

  // Wakes up to two more threads while more are wanted, so that they wake in a spreading tree:
  // waking them all at once held the caller up for each, and had them all fight for the lock.
  void wake_more() {
    const std::size_t wanted = std::max(count_ - next_, keen() ? expected_ : 0);
    for (std::size_t more = 0; more < 2 && up_ + 1 + more < wanted; ++more) wake_.notify_one();
  }

  void serve(const std::stop_token& stop) {
    std::unique_lock lock(lock_);
    ++up_;
    while (!stop.stop_requested()) {
      if (next_ < count_) {
        work_one(lock);
      } else if (keen()) {
        // Tasks are on their way: look for them without the lock, so as not to hold up whoever
        // prepares them.
        const Clock::time_point until = keen_until_;
        lock.unlock();
        while (!has_work_ && Clock::now() < until && !stop.stop_requested()) std::this_thread::yield();
        lock.lock();
      } else {
        --up_;
        if (!wake_.wait(lock, stop, [this] { return next_ < count_ || keen(); })) return;
        ++up_;
        wake_more();
      }
    }
  }

  // Takes the next task and runs it with the lock released, after waking more threads for the
  // tasks left.
  void work_one(std::unique_lock<std::mutex>& lock) {
    const std::size_t index = next_++;
    if (next_ == count_) has_work_ = false;
    wake_more();
    lock.unlock();
    std::exception_ptr failure;
    try {
      (*task_)(index);
    } catch (...) {
      failure = std::current_exception();
    }
    lock.lock();
    if (failure && !failure_) failure_ = failure;
    if (++finished_ == count_) done_.notify_all();
  }

  std::mutex running_;  // one run at a time
  std::mutex lock_;     // guards what follows but has_work_
  std::condition_variable_any wake_;
  std::condition_variable done_;
  const std::function<void(std::size_t)>* task_ = nullptr;
  std::size_t count_ = 0;
  std::size_t next_ = 0;
  std::size_t finished_ = 0;
  std::exception_ptr failure_;
  std::size_t up_ = 0;        // threads not waiting to be woken
  std::size_t expected_ = 0;  // tasks expected while keen
  Clock::time_point keen_until_{};
  std::atomic<bool> has_work_ = false;  // tasks left to take: what looking threads watch
  std::vector<std::jthread> threads_;
};

}  // namespace

void expect_parallel_tasks(std::size_t count) {
  if (count > 1) Workers::shared().expect(count);
}

void run_in_parallel(std::size_t count, const std::function<void(std::size_t)>& task) {
  if (count == 1) {
    task(0);
    return;
  }
  if (count > 1) Workers::shared().run(count, task);
}

}  // namespace platform::image_files
