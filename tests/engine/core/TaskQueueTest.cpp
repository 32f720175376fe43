// Background tasks: every one runs, one worker runs them oldest first, and the poster never waits.
#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <numeric>
#include <vector>

#include "engine/base/TaskQueue.h"

namespace {

TEST(TaskQueueTest, EveryTaskRunsAndOneWorkerRunsThemOldestFirst) {
  for (int workers : {1, 4}) {
    SCOPED_TRACE(workers);
    std::mutex mutex;
    std::vector<int> ran;
    std::promise<void> last;
    {
      qv::TaskQueue queue(workers);
      for (int i = 0; i < 200; ++i)
        queue.post([&, i] {
          std::lock_guard lock(mutex);
          ran.push_back(i);
          if (ran.size() == 200) last.set_value();
        });
      last.get_future().wait();
    }
    std::vector<int> all(200);
    std::iota(all.begin(), all.end(), 0);
    if (workers > 1) std::sort(ran.begin(), ran.end());
    EXPECT_EQ(ran, all);
  }
}

}  // namespace
