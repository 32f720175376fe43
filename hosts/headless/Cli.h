#pragma once
// Command-line entry of the `quavelle` executable: the subcommands, their options and their help, read
// with CLI11. Each host's file defines the entry of its subcommand.

#include "hosts/headless/Options.h"

namespace quavelle {

int runMain(const Arguments& args);
int playMain(const Arguments& args);
int demoMain(const Arguments& args);

// What `quavelle play --help` adds after the options (the mouse and the keys). Both play entries load
// the window module.
std::string playHelpFooter();

int runCli(int argc, char** argv);

}  // namespace quavelle
