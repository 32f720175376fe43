// `quavelle run SCRIPT`.
#include <cstdio>
#include <variant>

#include "engine/base/FileUtils.h"
#include "hosts/headless/Cli.h"
#include "hosts/headless/Runner.h"

namespace quavelle {

int runMain(const Arguments& args) {
  auto text = qv::files::readText(args.script);
  if (!text) {
    std::fprintf(stderr, "quavelle run: cannot read script %s\n", args.script.c_str());
    return 2;
  }
  auto script = parseScript(*text);
  // Returning here is what makes the std::get below valid. Status 2 marks a script that could not
  // be read or parsed, apart from the 1 of a failed command.
  if (auto* error = std::get_if<ScriptError>(&script)) {
    std::fprintf(stderr, "%s:%d: %s\n", args.script.c_str(), error->line, error->message.c_str());
    return 2;
  }
  // Reached only once the script has parsed.
  startLogFile(args, args.run.dataDir);
  return runCommands(std::get<std::vector<Command>>(script), args.run, gameHooks());
}

}  // namespace quavelle
