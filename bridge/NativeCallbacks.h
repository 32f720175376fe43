#pragma once
// The Java side's native callbacks by name, as a host delivers them (the runner's `java NAME ARG`, the
// window's function keys): "ScaleMyView" (with its argument), "isAdColonyAdAvailable",
// "AdColonyVideoShown", "saveShareCallback". Unknown names are logged. On the thread of the game loop.

#include <string>

void javaCallback(const std::string& name, const std::string& argument);
