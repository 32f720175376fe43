// The pack's fonts come out of the generator byte for byte the same each time, so a pack built on any
// machine with the same Debian fonts is the same pack.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "PackManifest.h"
#include "support/TempDir.h"

namespace {

TEST(PackFonts, CuttingTheFontsAgainGivesTheSameBytes) {
  const qvtest::TempDir again;
  const std::string command = std::string("'") + QV_PACK_PYTHON + "' -B -c \"import sys; sys.path.insert(0, '" +
                              QV_ASSETS_SOURCE_DIR + "'); from qvpack import fonts; fonts.write('" + again.path() +
                              "')\"";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const auto& fallbacks = packtest::manifest()["fallbackFonts"];
  ASSERT_FALSE(fallbacks.empty());
  for (const auto& font : fallbacks) {
    const std::string file = font["file"].get<std::string>();
    const std::string built = qvtest::readFile((packtest::packDir() / file).string());
    EXPECT_FALSE(built.empty()) << file;
    EXPECT_TRUE(built == qvtest::readFile(again / file)) << file << " differs when cut again";
  }
}

}  // namespace
