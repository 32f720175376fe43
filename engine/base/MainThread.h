#pragma once
// Work handed to the main thread from any thread (a finished transfer's response), run during the next
// frame by whichever director runs then. The queue outlives every director, so a poster never races a
// reset.

#include <functional>
#include <vector>

namespace qv {

// Thread-safe.
void postToMainThread(std::function<void()> task);
// Every task posted so far, oldest first, leaving the queue empty. The frame loop runs them.
std::vector<std::function<void()>> takeMainThreadTasks();

}  // namespace qv
