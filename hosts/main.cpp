// quavelle: the game's one executable.
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "hosts/headless/Cli.h"

int main(int argc, char** argv) {
#if defined(__GLIBC__)
  // Pictures are decoded on worker threads and freed on the main one. With a heap per thread, each heap
  // keeps the high-water mark of the pictures freed into it: about 10 MB of a headless tour's peak. The
  // workers allocate little else, so one heap for all costs them nothing measurable.
  mallopt(M_ARENA_MAX, 1);
#endif
  return quavelle::runCli(argc, argv);
}
