#pragma once
// Command-line entry of the `quavelle` executable: the subcommands, their options and their help, read
// with CLI11. Each host's file defines the entry of its subcommand.

#include <filesystem>

#include "hosts/headless/Options.h"

namespace quavelle {

int runMain(const Arguments& args);
int playMain(const Arguments& args);
int demoMain(const Arguments& args);

// What `quavelle play --help` adds after the options (the mouse and the keys). Both play entries load
// the window module.
std::string playHelpFooter();

int runCli(int argc, char** argv);

// --log-file: from now on every log line also goes to the file asked for, or to quavelle.log in
// `folder` when none was named; its path is printed once. Where it cannot be written, says so and the
// game goes on without it.
void startLogFile(const Arguments& args, const std::filesystem::path& folder);

}  // namespace quavelle
