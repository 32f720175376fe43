// Every bundled runner script played with a renderer that draws only what changed and, beside it, one that
// redraws every frame whole: every frame must come out the same, to the bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/FileUtils.h"
#include "hosts/headless/Runner.h"
#include "support/GameFixture.h"
#include "support/RedrawCheck.h"

namespace {

std::filesystem::path scriptsDir() { return std::filesystem::path(QV_TEST_DATA_DIR) / "../../hosts/headless/scripts"; }

std::vector<std::string> bundledScripts() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(scriptsDir()))
    if (entry.path().extension() == ".qvs") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

class RedrawOnlyChangesTest : public qvtest::GameTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(RedrawOnlyChangesTest, EveryFrameEqualsAFullRedraw) {
  const auto text = qv::files::readText(scriptsDir() / (GetParam() + ".qvs"));
  ASSERT_TRUE(text);
  auto parsed = quavelle::parseScript(*text);
  ASSERT_TRUE(std::holds_alternative<std::vector<quavelle::Command>>(parsed));
  // A quarter of the canvas keeps the two renders of every frame quick; the scale changes nothing of
  // what is compared.
  qvtest::RedrawCheck check(256, 192, 0.25f);
  quavelle::GameHooks hooks{launchGame, surfaceLost, enterBackground, enterForeground, javaCallback, setAnalyticsUrl};
  hooks.launch = [&](int width, int height, const std::string& language) {
    launchGame(width, height, language);
    qv::Director::getInstance()->setRenderer(&check);
    qv::Director::getInstance()->setRenderEveryFrame(true);
  };
  quavelle::RunOptions options;
  options.dataDir = dataDir() / "data";
  std::filesystem::create_directories(options.dataDir);
  options.seeded = true;
  options.seed = 1;
  // Dumps and screenshots the script writes land in a directory of the test's own.
  const auto before = std::filesystem::current_path();
  std::filesystem::current_path(dataDir().path());
  quavelle::runCommands(std::get<std::vector<quavelle::Command>>(parsed), options, hooks);
  std::filesystem::current_path(before);
  qv::Director::getInstance()->setRenderer(nullptr);
  EXPECT_GT(check.frames(), 100);
  EXPECT_EQ(check.differing(), 0) << "first at frame " << check.firstDiffering() << " of " << check.frames();
  // Screens hold still between the script's steps: some frames change nothing at all.
  EXPECT_GT(check.idle(), 0);
}

INSTANTIATE_TEST_SUITE_P(BundledScripts, RedrawOnlyChangesTest, ::testing::ValuesIn(bundledScripts()),
                         [](const auto& info) { return info.param; });

}  // namespace
