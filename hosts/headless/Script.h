#pragma once
// The scripted runner's language: one command a line, '#' starts a comment. Parsing is separate from
// running so a malformed script is rejected, with its line number, before anything runs.

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace quavelle {

enum class CommandKind {
  Wait,
  Frames,
  Tap,
  Down,
  Move,
  Up,
  Drag,
  Back,
  Pause,
  Resume,
  SurfaceLost,
  Java,
  Settle,
  Screenshot,
  Dump
};

struct Command {
  CommandKind kind;
  int line = 0;
  std::vector<double> numbers;  // seconds, frames, coordinates; a touch's finger id comes first
  std::string text;             // file name, or the Java callback's name
  std::string argument;         // the Java callback's argument, if any
};

struct ScriptError {
  int line = 0;
  std::string message;
};

using ParsedScript = std::variant<std::vector<Command>, ScriptError>;

ParsedScript parseScript(const std::string& text);
const char* commandName(CommandKind kind);

}  // namespace quavelle
