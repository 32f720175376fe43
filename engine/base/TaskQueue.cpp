#include "engine/base/TaskQueue.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>

namespace qv {

TaskQueue::TaskQueue(int workers) {
  for (int i = 0; i < std::clamp(workers, 1, 64); ++i) workers_.emplace_back([this] { work(); });
}

TaskQueue::~TaskQueue() {
  {
    std::lock_guard lock(mutex_);
    ending_ = true;
  }
  ready_.release(std::ptrdiff_t(workers_.size()));
  for (std::thread& t : workers_) t.join();
}

void TaskQueue::post(std::function<void()> task) {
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
