#pragma once
// Command-line entry of the `quavelle` executable. Subcommands register themselves in one table.

#include <string>
#include <vector>

namespace quavelle {

struct Subcommand {
  const char* name;
  const char* summary;
  int (*main)(const std::vector<std::string>& args);
};

// The subcommands hosts provide; each host's file defines its entry.
int runMain(const std::vector<std::string>& args);
int playMain(const std::vector<std::string>& args);
int demoMain(const std::vector<std::string>& args);

int runCli(int argc, char** argv);

}  // namespace quavelle
