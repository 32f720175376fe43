// Background tasks: every one runs, one worker runs them oldest first, and a forked child runs its own.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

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

// A forked child has none of the workers; a task posted there runs at once rather than never.
TEST(TaskQueueTest, AForkedChildRunsTasksAsTheyArePosted) {
  qv::TaskQueue queue(2);
  for (int i = 0; i < 100; ++i) queue.post([] {});  // the workers are busy with these as the fork comes
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    bool ran = false;
    queue.post([&] { ran = true; });
    _exit(ran ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
