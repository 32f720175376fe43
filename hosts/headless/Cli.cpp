#include "hosts/headless/Cli.h"

#include <cstdio>

namespace quavelle {

int runCli(int, char**) {
  std::fprintf(stderr, "usage: quavelle run SCRIPT\n");
  return 2;
}

}  // namespace quavelle
