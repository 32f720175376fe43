#pragma once
// The hand-written test skeleton in tests/data/skeleton: a hip (rotated 90 degrees) carrying an arm
// (rotated back, scaled 2 along its length), and a head, with regions packed stripped and rotated.

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/base/ReleasePool.h"
#include "engine/skeleton/SkeletonData.h"

namespace qv::test {

inline std::string skeletonFile(const std::string& name) { return std::string(QV_TEST_DATA_DIR) + "/skeleton/" + name; }

inline RefPtr<SkeletonData> loadTestman(float scale = 1) {
  RefPtr<Atlas> atlas = Atlas::createFromFile(skeletonFile("testman.atlas"));
  return SkeletonData::createFromFile(skeletonFile("testman.json"), atlas.get(), scale);
}

inline bool logContains(const std::string& text) {
  for (const std::string& line : logcapture::peek())
    if (line.find(text) != std::string::npos) return true;
  return false;
}

// Objects handed to the release pool are let go when each test ends, as a frame would.
class PoolTest : public testing::Test {
 protected:
  void TearDown() override { ReleasePool::instance().drain(); }
};

}  // namespace qv::test
