#pragma once
// Worker threads that run tasks in the background, oldest first, while the thread that posts them goes
// on. The workers run at batch priority: waking one never pushes the poster (the main thread) off its
// core, and posting never waits for a worker. Tasks must not touch what the poster uses unguarded. The
// workers end when the queue does, after the tasks they are running; tasks not yet begun are dropped.
// A fork waits for the tasks running to end. The forked child has no workers: there, a queue runs each
// task as it is posted.

#include <sys/types.h>

#include <deque>
#include <functional>
#include <mutex>
#include <semaphore>
#include <thread>
#include <vector>

namespace qv {

class TaskQueue {
 public:
  explicit TaskQueue(int workers);
  ~TaskQueue();
  TaskQueue(const TaskQueue&) = delete;
  TaskQueue& operator=(const TaskQueue&) = delete;

  void post(std::function<void()> task);

 private:
  void work();

  std::vector<std::thread> workers_;
  std::mutex mutex_;  // guards tasks_ and ending_
  std::deque<std::function<void()>> tasks_;
  bool ending_ = false;
  const pid_t process_;  // the one the workers run in; a forked child is another
  // One count a task, and one a worker at the end. A semaphore rather than a condition variable: its
  // release never blocks the poster.
  std::counting_semaphore<> ready_{0};
};

}  // namespace qv
