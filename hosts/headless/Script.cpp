/*
 * Turns the text of a script into a list of commands, or into the first error found with the
 * number of its line. parseScript takes the text line by line, finds the command word in kSyntax
 * and hands the remaining words to readArguments, which checks them by the command's Shape and
 * fills the Command. Errors travel as plain text, and an empty string means success. The same
 * table gives commandName its answer, so a command's spelling is kept in one place.
 */
#include "hosts/headless/Script.h"

#include <array>
#include <cmath>
#include <sstream>
#include <string_view>

#include "engine/base/Decimal.h"

namespace quavelle {
namespace {

// How each command reads its arguments.
enum class Shape {
  None,     // back, pause, ...
  Seconds,  // wait S
  Count,    // frames N
  Point,    // tap X Y
  Finger,   // down [ID] X Y
  Drag,     // drag X1 Y1 X2 Y2 S
  File,     // screenshot FILE
  Java,     // java NAME [ARG]
};

struct Syntax {
  const char* name;
  CommandKind kind;
  Shape shape;
};

// One row ties a word to its kind and its argument rule. A kind without a row cannot be written in
// a script, and commandName answers "?" for it.
constexpr std::array kSyntax = {
    Syntax{"wait", CommandKind::Wait, Shape::Seconds},
    Syntax{"frames", CommandKind::Frames, Shape::Count},
    Syntax{"tap", CommandKind::Tap, Shape::Point},
    Syntax{"down", CommandKind::Down, Shape::Finger},
    Syntax{"move", CommandKind::Move, Shape::Finger},
    Syntax{"up", CommandKind::Up, Shape::Finger},
    Syntax{"drag", CommandKind::Drag, Shape::Drag},
    Syntax{"back", CommandKind::Back, Shape::None},
    Syntax{"pause", CommandKind::Pause, Shape::None},
    Syntax{"resume", CommandKind::Resume, Shape::None},
    Syntax{"surface-lost", CommandKind::SurfaceLost, Shape::None},
    Syntax{"java", CommandKind::Java, Shape::Java},
    Syntax{"settle", CommandKind::Settle, Shape::None},
    Syntax{"screenshot", CommandKind::Screenshot, Shape::File},
    Syntax{"dump", CommandKind::Dump, Shape::File},
};

// Bounds on what a script may ask, so every run finishes and every value fits the type it becomes: an
// hour of frames at most, fingers as a touch screen numbers them, points well off any canvas.
constexpr double kMaxSeconds = 3600;
// 3600 * 60 = 216000, the figure the error text for frames spells out; the messages in
// readArguments repeat these limits by hand and must change with them.
constexpr double kMaxFrames = kMaxSeconds * 60;
constexpr double kMaxFingerId = 1000;
constexpr double kMaxCoordinate = 1e6;

// The native callbacks the Java side can send; any other name is a typo the script should hear about.
constexpr std::array kJavaCallbacks = {"ScaleMyView", "isAdColonyAdAvailable", "AdColonyVideoShown",
                                       "saveShareCallback"};

bool isJavaCallback(const std::string& name) {
  for (std::string_view known : kJavaCallbacks)
    if (name == known) return true;
  return false;
}

// Infinities and NaN are refused here, so the range checks that follow see finite values.
std::optional<double> number(const std::string& word) {
  const std::optional<double> value = qv::readDecimal(word);
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

// Both ends count as inside: 3600 seconds is accepted, 3600.5 is not.
bool within(double v, double low, double high) { return v >= low && v <= high; }
bool whole(double v) { return v == std::floor(v); }

// Reads the words after the command name into `cmd`; returns an error message or "".
std::string readArguments(Shape shape, const std::vector<std::string>& words, Command& cmd) {
  const size_t n = words.size();
  // Appends as it goes, so a bad third word leaves two numbers behind; parseScript drops the
  // command on error. Callers test n first, because words[i] is not bounds-checked.
  auto numbers = [&](size_t from, size_t count) -> bool {
    for (size_t i = from; i < from + count; ++i) {
      auto v = number(words[i]);
      if (!v) return false;
      cmd.numbers.push_back(*v);
    }
    return true;
  };
  // Indexes cmd.numbers, not words, so it must run after numbers() has filled those places.
  auto points = [&](size_t from, size_t count) {
    for (size_t i = from; i < from + count; ++i)
      if (!within(cmd.numbers[i], -kMaxCoordinate, kMaxCoordinate)) return false;
    return true;
  };
  switch (shape) {
    case Shape::None:
      return n == 0 ? "" : "takes no arguments";
    case Shape::Seconds:
      // The order of the tests matters: the count guards words[0], and reading it creates the
      // cmd.numbers[0] that the range test looks at.
      if (n != 1 || !numbers(0, 1) || !within(cmd.numbers[0], 0, kMaxSeconds)) return "needs seconds from 0 to 3600";
      return "";
    case Shape::Count:
      if (n != 1 || !numbers(0, 1) || !within(cmd.numbers[0], 0, kMaxFrames) || !whole(cmd.numbers[0]))
        return "needs a whole number of frames from 0 to 216000";
      return "";
    case Shape::Point:
      return n == 2 && numbers(0, 2) && points(0, 2) ? "" : "needs X Y from -1e6 to 1e6";
    case Shape::Finger:
      if (n == 2 && numbers(0, 2) && points(0, 2)) {
        // Puts finger 0 in front when no ID is given, so both forms end up alike: "down 10 20"
        // gives {0, 10, 20} and "down 3 10 20" gives {3, 10, 20}. It comes after the point check,
        // which expects X at index 0.
        cmd.numbers.insert(cmd.numbers.begin(), 0);
        return "";
      }
      if (n == 3 && numbers(0, 3) && within(cmd.numbers[0], 0, kMaxFingerId) && whole(cmd.numbers[0]) && points(1, 2))
        return "";
      return "needs [ID] X Y (ID a whole number from 0 to 1000, X and Y from -1e6 to 1e6)";
    case Shape::Drag:
      // Indexes 0 to 3 are the two points and index 4 is the duration, which has its own range.
      if (n != 5 || !numbers(0, 5) || !points(0, 4) || !within(cmd.numbers[4], 0, kMaxSeconds))
        return "needs X1 Y1 X2 Y2 S (points from -1e6 to 1e6, seconds from 0 to 3600)";
      return "";
    case Shape::File:
      if (n != 1) return "needs one file name";
      cmd.text = words[0];
      return "";
    case Shape::Java:
      if (n < 1 || n > 2) return "needs NAME [ARG]";
      if (!isJavaCallback(words[0])) return "no native callback named '" + words[0] + "'";
      cmd.text = words[0];
      if (n == 2) cmd.argument = words[1];
      return "";
  }
  return "unknown shape";
}

}  // namespace

const char* commandName(CommandKind kind) {
  for (const Syntax& s : kSyntax)
    if (s.kind == kind) return s.name;
  return "?";
}

ParsedScript parseScript(const std::string& text) {
  std::vector<Command> commands;
  std::istringstream in(text);
  std::string line;
  int lineNumber = 0;
  while (std::getline(in, line)) {
    // Counted before blank and comment lines are skipped, so the number matches the one an editor
    // shows.
    ++lineNumber;
    // A '#' cuts the line even inside a word: "tap 10 20#x" is read as "tap 10 20". No file name
    // or argument can therefore hold one, nor a space, as words split at white space.
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::vector<std::string> parts;
    for (std::string w; words >> w;) parts.push_back(w);
    if (parts.empty()) continue;
    const Syntax* syntax = nullptr;
    for (const Syntax& s : kSyntax)
      if (parts[0] == s.name) syntax = &s;
    if (!syntax) return ScriptError{lineNumber, "unknown command '" + parts[0] + "'"};
    Command cmd{syntax->kind, lineNumber, {}, {}, {}};
    std::vector<std::string> args(parts.begin() + 1, parts.end());
    // The first bad line ends the parse, and the commands read before it are discarded.
    if (std::string error = readArguments(syntax->shape, args, cmd); !error.empty())
      return ScriptError{lineNumber, std::string(syntax->name) + ": " + error};
    commands.push_back(std::move(cmd));
  }
  // A script with nothing but blanks and comments is valid and gives an empty list.
  return commands;
}

}  // namespace quavelle
