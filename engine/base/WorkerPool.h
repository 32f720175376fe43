#pragma once
// A fixed set of worker threads that run the parts of one job together with the calling thread. Which
// thread runs which part is left to chance, so parts must write disjoint data for results that do not
// depend on it. The workers end when the pool does.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace qv {

class WorkerPool {
 public:
  // `threads` counts the caller: a pool of one runs everything on the calling thread.
  explicit WorkerPool(int threads);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  int threads() const { return int(workers_.size()) + 1; }
  // Runs part(0) .. part(parts - 1) and returns when all have ended.
  void run(size_t parts, const std::function<void(size_t)>& part);

 private:
  void work();
  void runParts(std::unique_lock<std::mutex>& lock);

  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  const std::function<void(size_t)>* part_ = nullptr;
  size_t parts_ = 0, next_ = 0, busy_ = 0;
  uint64_t job_ = 0;
  bool ending_ = false;
};

}  // namespace qv
