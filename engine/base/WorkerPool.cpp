/*
 * Shares one job at a time: run() publishes it under the mutex, wakes the workers, takes parts
 * itself, then waits for busy_ to reach zero.
 */
#include "engine/base/WorkerPool.h"

#include <algorithm>

namespace qv {

WorkerPool::WorkerPool(int threads) {
  // Starts at 1 because the caller is a thread too: 4 gives three workers.
  for (int i = 1; i < std::clamp(threads, 1, 64); ++i) workers_.emplace_back([this] { work(); });
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard lock(mutex_);
    ending_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : workers_) t.join();
}

// Takes parts until none are left; `lock` holds the mutex on entry and on return.
void WorkerPool::runParts(std::unique_lock<std::mutex>& lock) {
  while (next_ < parts_) {
    const size_t index = next_++;
    ++busy_;
    lock.unlock();
    (*part_)(index);
    lock.lock();
    --busy_;
  }
}

void WorkerPool::work() {
  uint64_t seen = 0;
  std::unique_lock lock(mutex_);
  for (;;) {
    // Comparing job numbers keeps a worker from taking up the same job twice.
    wake_.wait(lock, [&] { return ending_ || job_ != seen; });
    if (ending_) return;
    seen = job_;
    runParts(lock);
    if (busy_ == 0) done_.notify_all();
  }
}

void WorkerPool::run(size_t parts, const std::function<void(size_t)>& part) {
  if (workers_.empty() || parts < 2) {
    for (size_t i = 0; i < parts; ++i) part(i);
    return;
  }
  std::unique_lock lock(mutex_);
  part_ = &part;
  parts_ = parts;
  next_ = 0;
  ++job_;
  wake_.notify_all();
  runParts(lock);
  // No parts are left to claim, but workers may still be running theirs through the borrowed part.
  done_.wait(lock, [&] { return busy_ == 0; });
  part_ = nullptr;
  parts_ = 0;
}

}  // namespace qv
