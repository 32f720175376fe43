#pragma once
// Command-line entry of the `quavelle` executable: `run`, `demo`, `play`.

namespace quavelle {

int runCli(int argc, char** argv);

}  // namespace quavelle
