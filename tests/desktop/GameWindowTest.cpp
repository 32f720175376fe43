// The game in its window: the splash's play button clicked through SDL reaches the title screen, the
// window shows it, and Esc there ends the game with status 0.
#include <gtest/gtest.h>

#include <set>

#include "engine/Engine.h"
#include "support/TempDir.h"
#include "tests/desktop/SdlEvents.h"

using namespace quavelle;

namespace {

// Names the class of the scene's first child, or gives "" when there is no scene or it has no
// children, so a test can compare without null checks.
std::string runningScreen() {
  qv::Scene* scene = qv::Director::getInstance()->getRunningScene();
  if (!scene || scene->getChildren().empty()) return "";
  return scene->getChildren().front()->className();
}

size_t distinctColours(const qv::image::Pixels& pixels) {
  std::set<uint32_t> colours;
  // Steps 388 bytes, so it samples pixels 0, 97, 194 and so on; alpha is left out, and the count
  // is a lower bound.
  for (size_t i = 0; i + 3 < pixels.rgba.size(); i += 4 * 97)
    colours.insert(uint32_t(pixels.rgba[i]) | uint32_t(pixels.rgba[i + 1]) << 8 | uint32_t(pixels.rgba[i + 2]) << 16);
  return colours.size();
}

class GameWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Sets the environment variables before open(), since SDL reads them when it starts its
    // drivers.
    qvtest::useOffscreenSdl();
    qv::Director::reset();
    PlayOptions options;
    options.run.dataDir = data.path();
    options.dialogs = false;
    options.headlessDriverAllowed = true;
    ASSERT_FALSE(player.open(options)) << "SDL's offscreen video driver is missing";
    qvtest::play(player, 1.0);
    ASSERT_EQ(runningScreen(), "SplashActivity");
  }
  void TearDown() override { qv::Director::reset(); }

  void clickPlayOnTheSplash() {
    // Window y grows downwards: 203 up from the bottom of a 768-high picture is 565.
    qvtest::pushMouseButton(SDL_MOUSEBUTTONDOWN, 538, 768 - 203);
    // One turn handles the press before the release is queued; the release waits for the caller's
    // next play().
    qvtest::play(player, 1.0 / 60);
    qvtest::pushMouseButton(SDL_MOUSEBUTTONUP, 538, 768 - 203);
  }
  void expectBackEndsTheGame() {
    qvtest::pushKey(SDLK_ESCAPE);
    // One second is the limit, as play() stops once the player has finished.
    qvtest::play(player, 1.0);
    EXPECT_TRUE(player.finished());
    EXPECT_EQ(player.exitStatus(), 0);
  }

  // Declared before the player, so the directory outlives it.
  qvtest::TempDir data;
  DesktopPlayer player{gameHooks()};
};

TEST_F(GameWindowTest, TheSplashsPlayButtonLeadsToTheTitleAndBackThereEndsTheGame) {
  clickPlayOnTheSplash();
  qvtest::play(player, 3.0);
  EXPECT_EQ(runningScreen(), "Main_Screen");
  EXPECT_FALSE(player.finished());
  EXPECT_GT(distinctColours(player.window().readPixels(player.canvas())), 8u) << "the window is blank";
  expectBackEndsTheGame();
}

TEST_F(GameWindowTest, BackOnTheSplashEndsTheGame) { expectBackEndsTheGame(); }

}  // namespace
