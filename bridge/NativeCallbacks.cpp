/*
 * Finds a callback by its exact, case-sensitive name in a fixed table and runs it at once on the
 * calling thread.
 */
#include "bridge/NativeCallbacks.h"

#include <string_view>

#include "bridge/AndroidJNI.h"
#include "engine/Engine.h"

namespace {

struct Callback {
  std::string_view name;
  // A plain function pointer, so the lambdas below must capture nothing. Entries that take no
  // argument drop the one passed in.
  void (*call)(const std::string& argument);
};

constexpr Callback kCallbacks[] = {
    {.name = "ScaleMyView", .call = [](const std::string& argument) { AndroidJNI::ScaleMyView(argument); }},
    {.name = "isAdColonyAdAvailable", .call = [](const std::string&) { AndroidJNI::isAdColonyAdAvailable(); }},
    {.name = "AdColonyVideoShown", .call = [](const std::string&) { AndroidJNI::AdColonyVideoShown(); }},
    {.name = "saveShareCallback", .call = [](const std::string&) { AndroidJNI::saveShareCallback(); }},
};

}  // namespace

void javaCallback(const std::string& name, const std::string& argument) {
  for (const Callback& c : kCallbacks)
    if (c.name == name) return c.call(argument);
  qv::logTagged("BRIDGE", "no native callback named \"%s\"", name.c_str());
}
