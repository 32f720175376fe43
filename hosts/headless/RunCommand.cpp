// `quavelle run SCRIPT`.
#include <cstdio>
#include <variant>

#include "engine/base/FileUtils.h"
#include "hosts/headless/Cli.h"
#include "hosts/headless/Options.h"
#include "hosts/headless/Runner.h"

namespace quavelle {

int runMain(const std::vector<std::string>& args) {
  auto parsed = parseArgs(args, {"frame", "lang", "data", "seed", "analytics"}, "run");
  if (!parsed) return 2;
  if (parsed->help) {
    std::printf(
        "usage: quavelle run SCRIPT [--frame WxH] [--lang CODE] [--data DIR] [--seed N] [--analytics URL]\n"
        "Runs the game headless from a fresh launch and executes SCRIPT, one command a line:\n"
        "  wait S | frames N | tap X Y | down [ID] X Y | move [ID] X Y | up [ID] X Y\n"
        "  drag X1 Y1 X2 Y2 S | back | pause | resume | surface-lost | java NAME [ARG]\n"
        "  settle | screenshot FILE | dump FILE\n"
        "Coordinates are design-canvas points, origin bottom left. '#' starts a comment.\n");
    return 0;
  }
  if (parsed->positional.size() != 1) {
    std::fprintf(stderr, "quavelle run: needs exactly one SCRIPT (see --help)\n");
    return 2;
  }
  const std::string& path = parsed->positional[0];
  auto text = qv::files::readText(path);
  if (!text) {
    std::fprintf(stderr, "quavelle run: cannot read script %s\n", path.c_str());
    return 2;
  }
  auto script = parseScript(*text);
  if (auto* error = std::get_if<ScriptError>(&script)) {
    std::fprintf(stderr, "%s:%d: %s\n", path.c_str(), error->line, error->message.c_str());
    return 2;
  }
  return runCommands(std::get<std::vector<Command>>(script), parsed->run, gameHooks());
}

}  // namespace quavelle
