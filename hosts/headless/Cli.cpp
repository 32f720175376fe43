#include "hosts/headless/Cli.h"

#include <array>
#include <cstdio>
#include <cstring>

namespace quavelle {
namespace {

constexpr std::array kSubcommands = {
    Subcommand{"run", "run the game headless on a script", runMain},
    Subcommand{"play", "play the game in a window", playMain},
    Subcommand{"demo", "play through every screen headless, with screenshots and a contact sheet", demoMain},
};

void usage(FILE* to) {
  std::fprintf(to, "usage: quavelle COMMAND [options]   (quavelle COMMAND --help for more)\n");
  for (const Subcommand& s : kSubcommands) std::fprintf(to, "  %-6s %s\n", s.name, s.summary);
}

}  // namespace

int runCli(int argc, char** argv) {
  if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
    usage(argc < 2 ? stderr : stdout);
    return argc < 2 ? 2 : 0;
  }
  for (const Subcommand& s : kSubcommands)
    if (std::strcmp(argv[1], s.name) == 0) return s.main(std::vector<std::string>(argv + 2, argv + argc));
  std::fprintf(stderr, "quavelle: unknown command '%s'\n", argv[1]);
  usage(stderr);
  return 2;
}

}  // namespace quavelle
