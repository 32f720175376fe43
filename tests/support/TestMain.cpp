// Test entry: engine log lines stay captured but are not echoed, so failures stay readable.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/base/Log.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  qv::logcapture::setEcho(std::getenv("QV_TEST_LOG") != nullptr);
  return RUN_ALL_TESTS();
}
