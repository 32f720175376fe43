// The standing guard: a seeded minute of careless and hostile play on every screen, the four levels
// opened from level select as a player opens them, under whatever sanitizers the build has. A failure
// names its seed; the same seed plays the same game again.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "engine/Engine.h"
#include "frontend/Main_Screen.h"
#include "frontend/level_select.h"
#include "hosts/headless/Dump.h"
#include "hosts/headless/JavaSide.h"
#include "support/GameFixture.h"

namespace {

constexpr int kFingers = 5;

constexpr const char* kLevelClasses[] = {"Spa_View", "MakeUp_View", "DressUp_View", "phase_1_hidden_objects"};

// What the Java side may say, sensible or not.
constexpr const char* kScaleArguments[] = {"89", "99", "0", "49", "-1", "100", "2147483647", "abc", "\xFF\xFE", ""};
constexpr const char* kCallbacks[] = {"isAdColonyAdAvailable", "AdColonyVideoShown", "saveShareCallback"};

// A player who taps, drags and pinches anywhere with up to five fingers, presses Back, leaves and
// comes back, loses the surface, while the Java side calls in. All draws come from one seeded generator.
class CarelessPlayer {
 public:
  explicit CarelessPlayer(uint32_t seed) : random_(seed) {}

  // Plays `seconds` of frames.
  void play(double seconds) {
    qv::Director* d = qv::Director::getInstance();
    const uint64_t frames = uint64_t(seconds * 60);
    for (uint64_t f = 0; f < frames; ++f) {
      if (backgroundFrames_ > 0 && --backgroundFrames_ == 0) enterForeground();
      if (below(100) < 35) act();
      d->stepFrame();
    }
    if (backgroundFrames_ > 0) {
      backgroundFrames_ = 0;
      enterForeground();
    }
  }

  // The scene back to its full height, so a deliberate tap lands; fingers left down are the touch
  // router's to let go. A language popup that the soak's own change of scene took away leaves its flag
  // behind; a player cannot.
  static void composeItself() {
    javaCallback("ScaleMyView", "99");
    isMultiLanguagePopupOpen = false;
  }

  // Down, one frame, up: as a player taps a button on purpose.
  static void tap(qv::Vec2 canvas) {
    qv::Director* d = qv::Director::getInstance();
    d->queueTouches(qv::TouchPhase::Began, {at(0, canvas)});
    d->stepFrame();
    d->queueTouches(qv::TouchPhase::Ended, {at(0, canvas)});
    d->stepFrame();
  }

 private:
  uint32_t below(uint32_t n) { return random_() % n; }
  // Mostly on the canvas, sometimes just off it.
  qv::Vec2 anywhere() { return {float(below(1124)) - 50, float(below(868)) - 50}; }
  static qv::TouchPoint at(int finger, qv::Vec2 canvas) {
    return {finger, qv::Director::getInstance()->getOpenGLView()->canvasToView(canvas)};
  }
  void touch(qv::TouchPhase phase, int finger, qv::Vec2 canvas) {
    qv::Director::getInstance()->queueTouches(phase, {at(finger, canvas)});
  }

  void act() {
    const uint32_t roll = below(100);
    const int finger = int(below(kFingers));
    if (roll < 30) {
      tap(anywhere());
    } else if (roll < 42) {
      touch(qv::TouchPhase::Began, finger, anywhere());
    } else if (roll < 60) {
      touch(qv::TouchPhase::Moved, finger, anywhere());
    } else if (roll < 72) {
      touch(qv::TouchPhase::Ended, finger, anywhere());
    } else if (roll < 77) {
      touch(qv::TouchPhase::Cancelled, finger, anywhere());
    } else if (roll < 84) {
      pinch();
    } else if (roll < 89) {
      qv::Director::getInstance()->queueBackKey();
    } else if (roll < 91) {
      if (backgroundFrames_ == 0) {
        enterBackground();
        backgroundFrames_ = 1 + below(90);
      }
    } else if (roll < 92) {
      surfaceLost();
    } else if (roll < 96) {
      javaCallback("ScaleMyView", kScaleArguments[below(std::size(kScaleArguments))]);
    } else {
      javaCallback(kCallbacks[below(std::size(kCallbacks))], "");
    }
  }

  // Two fingers down, moving apart over a few frames, up.
  void pinch() {
    qv::Director* d = qv::Director::getInstance();
    const qv::Vec2 centre = anywhere();
    const int steps = 2 + int(below(8));
    for (int s = 0; s <= steps; ++s) {
      const float spread = 10.0f + 15.0f * float(s);
      const auto phase = s == 0 ? qv::TouchPhase::Began : qv::TouchPhase::Moved;
      d->queueTouches(phase, {at(3, centre - qv::Vec2(spread, 0)), at(4, centre + qv::Vec2(spread, 0))});
      d->stepFrame();
    }
    d->queueTouches(qv::TouchPhase::Ended, {at(3, centre), at(4, centre)});
  }

  std::mt19937 random_;
  uint32_t backgroundFrames_ = 0;
};

class SoakTest : public qvtest::GameTest, public testing::WithParamInterface<uint32_t> {
 protected:
  void TearDown() override {
    qv::HttpClient::getInstance()->shutdown();
    GameTest::TearDown();
  }

  static const qv::Node* findNamed(const qv::Node* node, const std::string& name) {
    if (!node || node->getName() == name) return node;
    for (const qv::Node* child : node->getChildren())
      if (const qv::Node* found = findNamed(child, name)) return found;
    return nullptr;
  }
  // Where the player sees the centre of the running scene's node called `name`, once it shows its
  // face: level select's buttons keep turning about their vertical axis and are edge-on at times.
  static qv::Vec2 whenFacingFront(const std::string& name) {
    const qv::Node* node = findNamed(director()->getRunningScene(), name);
    if (!node || !node->getParent()) return {-1, -1};
    for (int frame = 0; frame < 120 && std::abs(node->getScaleX()) < 0.5f; ++frame) director()->stepFrame();
    return node->getParent()->nodeToWorldTransform().apply(node->getPosition());
  }

  static std::string runningClass() {
    qv::Scene* scene = director()->getRunningScene();
    return scene && !scene->getChildren().empty() ? scene->getChildren().front()->className() : "";
  }

  // Every screen in turn, each given its share of the minute; returns the state at the end.
  nlohmann::json soak(uint32_t seed) {
    qvtest::TempDir data;  // every soak starts from a first launch
    qvtest::resetGameProcess(data.path());
    qv::seedRandom(seed);
    quavelle::answerJavaSide();
    setAnalyticsUrl("off");  // the soak is about the game, not the network
    launch();
    CarelessPlayer player(seed);
    player.play(5);  // the splash
    director()->replaceScene(Main_Screen::scene());
    player.play(7);
    director()->replaceScene(level_select::scene());
    player.play(7);
    for (int level = 1; level <= 4; ++level) {
      SCOPED_TRACE(kLevelClasses[level - 1]);
      CarelessPlayer::composeItself();
      director()->replaceScene(level_select::scene());
      director()->advance(3.5);  // level select takes touches once it has come in
      CarelessPlayer::tap(whenFacingFront("levelButton" + std::to_string(level)));
      director()->advance(2.5);  // the chosen button's bounce, then the fade
      EXPECT_EQ(runningClass(), kLevelClasses[level - 1]);
      player.play(6);
    }
    EXPECT_NE(director()->getRunningScene(), nullptr);
    EXPECT_EQ(store()->path(), (std::filesystem::path(data.path()) / qv::KeyValueStore::kFileName).string());
    nlohmann::json state = quavelle::dumpState();
    nlohmann::json end = {
        {"frame", state["frame"]}, {"scene", state["scene"]}, {"globals", state["globals"]}, {"store", state["store"]}};
    store()->close();
    return end;
  }
};

TEST_P(SoakTest, AMinuteOfCarelessPlayOnEveryScreenHoldsUp) {
  const uint32_t seed = GetParam();
  SCOPED_TRACE("seed " + std::to_string(seed));
  soak(seed);
}

INSTANTIATE_TEST_SUITE_P(Seeds, SoakTest, testing::Values(1u, 2u, 3u));

TEST_F(SoakTest, TheSameSeedPlaysTheSameGame) {
  const nlohmann::json first = soak(7);
  EXPECT_TRUE(soak(7) == first) << "seed 7 played another game the second time";
}

}  // namespace
