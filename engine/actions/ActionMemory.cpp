#include "engine/actions/ActionMemory.h"

#include <atomic>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define QV_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define QV_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
constexpr bool kReuseFreedCells = false;
#else
#define QV_POISON(p, n) ((void)(p), (void)(n))
#define QV_UNPOISON(p, n) ((void)(p), (void)(n))
constexpr bool kReuseFreedCells = true;
#endif

namespace qv::actionmemory {
namespace {

constexpr size_t kGrain = 16;    // the alignment operator new promises
constexpr size_t kClasses = 16;  // sizes up to 256 bytes; larger actions go to operator new
constexpr size_t kSlabBytes = 64 * 1024;

struct FreeCell {
  FreeCell* next;
};

struct Lists {
  FreeCell* free[kClasses + 1] = {};
  char* carve = nullptr;  // cells are carved from the newest slab front to back
  size_t carveLeft = 0;
};

thread_local Lists lists;

// Every slab starts with a link to the slab made before it, on any thread: the chain keeps the slabs of
// finished threads reachable, which is what leak checkers look for.
std::atomic<void*> lastSlab{nullptr};

void chain(char* slab) {
  void* previous = lastSlab.load(std::memory_order_relaxed);
  do *reinterpret_cast<void**>(slab) = previous;
  while (!lastSlab.compare_exchange_weak(previous, slab, std::memory_order_release, std::memory_order_relaxed));
}

size_t sizeClass(size_t size) { return (size + kGrain - 1) / kGrain; }

void* carve(size_t bytes) {
  if (lists.carveLeft < bytes) {
    auto* slab = static_cast<char*>(::operator new(kSlabBytes));
    chain(slab);
    lists.carve = slab + kGrain;
    lists.carveLeft = kSlabBytes - kGrain;
    QV_POISON(lists.carve, lists.carveLeft);
  }
  void* cell = lists.carve;
  lists.carve += bytes;
  lists.carveLeft -= bytes;
  QV_UNPOISON(cell, bytes);
  return cell;
}

}  // namespace

void* allocate(size_t size) {
  const size_t c = sizeClass(size);
  if (c == 0 || c > kClasses) return ::operator new(size);
  if (FreeCell* cell = lists.free[c]) {
    QV_UNPOISON(cell, c * kGrain);
    lists.free[c] = cell->next;
    return cell;
  }
  return carve(c * kGrain);
}

void release(void* p, size_t size) {
  if (!p) return;
  const size_t c = sizeClass(size);
  if (c == 0 || c > kClasses) {
    ::operator delete(p);
    return;
  }
  if (kReuseFreedCells) {
    auto* cell = static_cast<FreeCell*>(p);
    cell->next = lists.free[c];
    lists.free[c] = cell;
  }
  QV_POISON(p, c * kGrain);
}

}  // namespace qv::actionmemory
