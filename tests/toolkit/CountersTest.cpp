// Key-value counters: read, add one or take one, flush.
#include <gtest/gtest.h>

#include "ToolkitFixture.h"
#include "toolkit/Counters.h"

using namespace qv;

namespace {

// Moves two counters up and down in a store, then closes and reopens it on the same directory, so
// the final reads depend on what was saved.
class CountersTest : public qvtest::ToolkitTest {};

TEST_F(CountersTest, CountersStartAtZeroAndSurviveAReopenedStore) {
  EXPECT_EQ(GetValueForKey("Stars"), 0);
  IncrementItem("Stars");
  IncrementItem("Stars");
  DecrementItem("Stars");
  // Lives starts at 0, so taking one gives -1: there is no floor at zero.
  DecrementItem("Lives");
  store()->close();
  store()->open(storeDir());
  EXPECT_EQ(GetValueForKey("Stars"), 1);
  EXPECT_EQ(GetValueForKey("Lives"), -1);
}

}  // namespace
