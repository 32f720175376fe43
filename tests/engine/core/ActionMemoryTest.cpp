// The memory actions come from: aligned, separate blocks of every size; freed blocks serve the next
// action of their size (and under AddressSanitizer stay poisoned instead); any thread may free.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

#include "engine/actions/ActionMemory.h"
#include "engine/base/ReleasePool.h"
#include "support/EngineFixture.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
constexpr bool kUnderAsan = true;
#else
constexpr bool kUnderAsan = false;
#endif

using namespace qv;

namespace {

std::vector<void*> allocateFilled(size_t size, size_t count) {
  std::vector<void*> blocks;
  for (size_t i = 0; i < count; ++i) {
    void* p = actionmemory::allocate(size);
    std::memset(p, int(i & 0xFF), size);
    blocks.push_back(p);
  }
  return blocks;
}

TEST(ActionMemoryTest, BlocksAreAlignedSeparateAndReusedBySize) {
  const size_t kSizes[] = {1, 16, 17, 72, 120, 256, 257, 4000};
  for (size_t size : kSizes) {
    SCOPED_TRACE(size);
    std::vector<void*> blocks = allocateFilled(size, 300);
    for (size_t i = 0; i < blocks.size(); ++i) {
      EXPECT_EQ(reinterpret_cast<uintptr_t>(blocks[i]) % 16, 0u);
      const auto* bytes = static_cast<const unsigned char*>(blocks[i]);
      EXPECT_TRUE(std::all_of(bytes, bytes + size, [&](unsigned char b) { return b == (i & 0xFF); }));
    }
    const std::set<void*> first(blocks.begin(), blocks.end());
    for (void* p : blocks) actionmemory::release(p, size);
    std::vector<void*> again = allocateFilled(size, 300);
    const size_t reused = size_t(std::count_if(again.begin(), again.end(), [&](void* p) { return first.count(p); }));
    if (size <= 256) {
      EXPECT_EQ(reused, kUnderAsan ? 0u : again.size());
#if defined(__SANITIZE_ADDRESS__)
      EXPECT_TRUE(__asan_address_is_poisoned(blocks.front()));
#endif
    }
    for (void* p : again) actionmemory::release(p, size);
  }
}

// A worker frees what the main thread made and makes its own; a sequence's parts come from here too.
TEST(ActionMemoryTest, ActionsMadeOrFreedOnAnotherThread) {
  qvtest::resetEngine();
  RefPtr<Sequence> made = Sequence::create(DelayTime::create(1), MoveBy::create(1, Vec2(1, 0)));
  ReleasePool::instance().drain();
  std::thread worker([&] {
    made = nullptr;
    auto* own = new DelayTime();  // not through the release pool, which belongs to the main thread
    own->init(1);
    own->release();
  });
  worker.join();
  EXPECT_EQ(made.get(), nullptr);
  RefPtr<Sequence> next = Sequence::create(DelayTime::create(2), FadeOut::create(1));
  EXPECT_FLOAT_EQ(next->getDuration(), 3.0f);
  qv::Director::reset();
}

}  // namespace
