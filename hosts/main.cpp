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
  // Left to itself the heap raises its threshold for mapping a block of its own to the largest block freed
  // so far, after which pictures and canvases come from the shared heap and their space stays held when
  // they are freed between screens (3-10 MB of a tour's peak). A fixed threshold gives each of them pages
  // of its own, returned when it is freed.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
  return quavelle::runCli(argc, argv);
}
