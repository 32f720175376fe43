#pragma once
// Command-line options shared by the subcommands: --frame WxH, --lang CODE, --data DIR, --seed N,
// --analytics URL, --out DIR. Each subcommand says which it accepts.

#include <optional>
#include <string>
#include <vector>

#include "hosts/headless/Runner.h"

namespace quavelle {

struct ParsedArgs {
  RunOptions run;
  std::string outDir;
  std::vector<std::string> positional;
  bool help = false;
};

// `allowed` lists the flags (without "--") the subcommand takes. Errors are printed; nullopt means
// the caller exits with status 2.
std::optional<ParsedArgs> parseArgs(const std::vector<std::string>& args, const std::vector<std::string>& allowed,
                                    const char* command);

}  // namespace quavelle
