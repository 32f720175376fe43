#pragma once
// The Java side as a host without a JVM plays it: every method the game's bridge can call is answered
// (and so recorded by the engine's call log). Hosts may override what particular methods do.

#include <functional>
#include <map>
#include <string>

namespace quavelle {

// Called with the method name and its arguments rendered as text.
using JavaAnswer = std::function<void(const std::string& method, const std::string& arguments)>;

// Registers every Java method of the bridge with the engine's host registry. Methods named in
// `overrides` (by method name) run their answer; the others run `otherwise`, or without it log
// "JAVA: Class.method(args)" at the debug level.
void answerJavaSide(const std::map<std::string, JavaAnswer>& overrides = {}, const JavaAnswer& otherwise = {});

}  // namespace quavelle
