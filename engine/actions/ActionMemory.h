#pragma once
// Memory for actions. A scene makes actions by the thousand and a scene change frees them all at once;
// the system allocator spends most of such a teardown coalescing free chunks and handing pages back,
// only to fault them in again for the next scene. Here each size class of up to 256 bytes keeps a free
// list of cells carved from 64 KB slabs that are never handed back, so making or freeing an action
// moves a pointer.
//
// Each thread has its own lists, so actions made off the main thread stay correct; slabs live as long
// as the process, so an action may be freed on any thread (what a finished thread had freed is not used
// again). Under AddressSanitizer a freed cell is poisoned and never handed out again, so a stale pointer
// to an action is always reported.

#include <cstddef>

namespace qv::actionmemory {

void* allocate(size_t size);
void release(void* p, size_t size);

// For the arrays inside actions (a sequence's parts), which come and go with them.
template <class T>
struct Allocator {
  using value_type = T;
  Allocator() = default;
  template <class U>
  Allocator(const Allocator<U>&) {}  // NOLINT: rebinding is implicit by design
  T* allocate(size_t n) { return static_cast<T*>(actionmemory::allocate(n * sizeof(T))); }
  void deallocate(T* p, size_t n) { actionmemory::release(p, n * sizeof(T)); }
  bool operator==(const Allocator&) const = default;
};

}  // namespace qv::actionmemory
