/*
 * Guards one process-wide task list with a mutex.
 */
#include "engine/base/MainThread.h"

#include <mutex>
#include <utility>

namespace qv {
namespace {

struct MainThreadTasks {
  std::mutex mutex;
  std::vector<std::function<void()>> tasks;
};

MainThreadTasks& queue() {
  static MainThreadTasks tasks;
  return tasks;
}

}  // namespace

void postToMainThread(std::function<void()> task) {
  std::lock_guard lock(queue().mutex);
  queue().tasks.push_back(std::move(task));
}

std::vector<std::function<void()>> takeMainThreadTasks() {
  std::lock_guard lock(queue().mutex);
  // Swaps the list out whole, so the caller holds no lock while running tasks, and a task may post
  // another.
  return std::exchange(queue().tasks, {});
}

}  // namespace qv
