#include "engine/base/TaskQueue.h"

#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <shared_mutex>

namespace qv {

namespace {

// Held shared by every worker while it runs a task, and whole by a thread that forks: a fork waits
// for the running tasks to end, so no worker is inside the allocator (or any other lock) when the
// child is made with only the forking thread. The child never releases it; it has no workers.
std::shared_mutex& runningTasks() {
  static auto* lock = [] {
    pthread_atfork([] { runningTasks().lock(); }, [] { runningTasks().unlock(); }, nullptr);
    return new std::shared_mutex;  // never freed: a fork may come while statics are being destroyed
  }();
  return *lock;
}

}  // namespace

TaskQueue::TaskQueue(int workers) : process_(getpid()) {
  runningTasks();
  for (int i = 0; i < std::clamp(workers, 1, 64); ++i) workers_.emplace_back([this] { work(); });
}

TaskQueue::~TaskQueue() {
  // In a forked child the threads are the parent's, and the lock may have been held by one of them.
  if (getpid() != process_) {
    for (std::thread& t : workers_) t.detach();
    return;
  }
  {
    std::lock_guard lock(mutex_);
    ending_ = true;
  }
  ready_.release(std::ptrdiff_t(workers_.size()));
  for (std::thread& t : workers_) t.join();
}

void TaskQueue::post(std::function<void()> task) {
  if (getpid() != process_) {
    task();
    return;
  }
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  ready_.release();
}

void TaskQueue::work() {
  const sched_param normal{};
  pthread_setschedparam(pthread_self(), SCHED_BATCH, &normal);
  for (;;) {
    ready_.acquire();
    std::shared_lock running(runningTasks());
    std::function<void()> task;
    {
      std::lock_guard lock(mutex_);
      if (ending_) return;
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    task();
  }
}

}  // namespace qv
