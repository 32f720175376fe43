#pragma once
// The Java side as a desktop answers it: on top of the headless answers (every call logged), the main
// activity's getInstance, which the Back key on the splash and title screens asks for, leaves the game,
// and the share request says where the screenshot was written.

#include <functional>

namespace quavelle {

// Registers the answers with the engine's Java-call registry, replacing the headless ones; `leave` runs
// when the game is to end.
void answerJavaSideOnDesktop(std::function<void()> leave);

}  // namespace quavelle
