#pragma once
// What the command line gave a subcommand. Cli.cpp reads it, with every option's help text in one place.

#include <optional>
#include <string>

#include "hosts/headless/Runner.h"

namespace quavelle {

struct Arguments {
  RunOptions run;
  std::string script;  // run: the script to run
  std::string outDir;  // demo: where the screenshots go
  std::string record;  // play: the runner script the session's input is written to
  bool quiet = false;  // -q: errors only
  // --log-file: every log line into this file too; "" for the command's own place.
  std::optional<std::string> logFile;
};

}  // namespace quavelle
