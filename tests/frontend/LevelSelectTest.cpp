// Level select: its layout, the flipping icons, starting a level, the home button, music and Back.

#include <cmath>

#include "frontend/FrontEndFixture.h"
#include "levels/dressup/DressUp_View.h"
#include "levels/hidden/phase_1_hidden_objects.h"
#include "levels/makeup/MakeUp_View.h"
#include "levels/spa/Spa_View.h"

namespace qvtest {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

// Icon positions in node space, in level order: level n is at index n - 1, so level 3 is
// kLevels[2]. The tests both compare against these and tap on them.
constexpr qv::Vec2 kLevels[] = {{365, 479}, {658, 482}, {365, 217}, {658, 217}};
// The x is negative because the layer is squeezed to 0.8 across. Squeezed around x = 512, as the
// title screen is, -73 shows at 512 - 585 * 0.8 = 44.
constexpr qv::Vec2 kHome{-73, 710};

class LevelSelectTest : public FrontEndTest {
 protected:
  // Levels count from 1 here, as in the node names, while kLevels counts from 0.
  static qv::Sprite* levelButton(int level) { return find<qv::Sprite>("levelButton" + std::to_string(level)); }
  // Touches are on and the icon is not edge-on in a flip, so a tap on it lands.
  void waitUntilTappable(int level) {
    // Touches come on three seconds after arrival. Taking the larger value keeps the target from
    // lying in the past when a test has already gone further. The loop then accepts a mirrored
    // icon too, since only the size of the scale counts.
    advanceTo(std::max(sinceArrival(), 3.05));
    while (std::abs(levelButton(level)->getScaleX()) < 0.5f) director()->stepFrame();
  }
};

TEST_F(LevelSelectTest, SettlesIntoItsLayoutOnASqueezedLayer) {
  // The French launch is what makes the title image French.png below.
  launchDevice(1024, 768, "fr");
  startOnLevelSelect();
  advanceTo(3.5);
  auto* layer = screen<level_select>();
  ASSERT_NE(layer, nullptr);
  EXPECT_FLOAT_EQ(layer->getScaleX(), 0.8f);
  // Inside the layer's 0.8 squeeze this comes to 1.3 * 0.8 = 1.04, so the background is still
  // drawn slightly wider than its image.
  EXPECT_FLOAT_EQ(find("background")->getScaleX(), 1.3f);

  auto* house = find<qv::Sprite>("house");
  EXPECT_EQ(house->getPosition(), qv::Vec2(147, 52));
  EXPECT_FLOAT_EQ(house->getRotation(), 0);
  EXPECT_EQ(house->getAnchorPoint(), qv::Vec2(0, 0));
  EXPECT_EQ(house->getLocalZOrder(), 5);

  auto* title = find<qv::Sprite>("title");
  EXPECT_EQ(title->getImageName(), "French.png");
  EXPECT_EQ(title->getPosition(), qv::Vec2(703, 736));
  // Anchored by its top right corner, so the position above is that corner and not the middle of
  // the image.
  EXPECT_EQ(title->getAnchorPoint(), qv::Vec2(1, 1));
  EXPECT_NEAR(title->getScaleX(), 0.6f, 1e-4);

  for (int level = 1; level <= 4; ++level) {
    SCOPED_TRACE(level);
    EXPECT_EQ(levelButton(level)->getImageName(), "level_" + std::to_string(level) + ".png");
    EXPECT_EQ(levelButton(level)->getPosition(), kLevels[level - 1]);
  }
  EXPECT_EQ(find("languageButton")->getPosition(), qv::Vec2(28, 710));
  EXPECT_EQ(find("homeButton")->getPosition(), kHome);
  EXPECT_FLOAT_EQ(find("homeButton")->getScaleX(), 1.1f);
  // Exactly one hit: the list must hold nothing from another screen.
  EXPECT_THAT(screenHits(), ElementsAre("QVLE_level_Screen"));
}

TEST_F(LevelSelectTest, IconsGrowInWhileTurningOverThenKeepFlipping) {
  startOnLevelSelect();
  advanceTo(1.9);
  // Zero height at 1.9 seconds shows that the icons have not begun to grow in.
  EXPECT_FLOAT_EQ(levelButton(1)->getScaleY(), 0);
  // Each icon turns over again after its own wait of three to four seconds: its second turn after the
  // grow-in starts between 8 and 10 seconds.
  advanceTo(6.5);
  float lowest = 1;
  // Sampling runs 2.5 seconds beyond the latest start of the second turn, so the turn is caught
  // whatever wait the icon drew. A turn takes the horizontal scale through 0 towards -1; the limit
  // of -0.95 allows for frames that miss the extreme.
  while (sinceArrival() < 12.5) {
    director()->stepFrame();
    lowest = std::min(lowest, levelButton(2)->getScaleX());
  }
  EXPECT_LT(lowest, -0.95f) << "shows its mirror image";
  EXPECT_GT(levelButton(2)->getNumberOfRunningActions(), 0u);
}

TEST_F(LevelSelectTest, ChoosingLevelThreeCelebratesThenFadesToTheDressUpLevel) {
  startOnLevelSelect();
  waitUntilTappable(3);
  // Reading these lists also empties them, so the exact match on sounds below sees only what the
  // tap caused.
  played();
  javaMethods();
  tapAt(kLevels[2]);
  for (int level = 1; level <= 4; ++level) {
    SCOPED_TRACE(level);
    // The chosen icon keeps one action for its celebration, while the others must have stopped
    // flipping.
    EXPECT_EQ(levelButton(level)->getNumberOfRunningActions(), level == 3 ? 1u : 0u);
    if (level != 3) {
      // A flip cut short must not leave an icon narrow or mirrored, so the scale has to be back at
      // exactly 1.
      EXPECT_EQ(levelButton(level)->getScaleX(), 1.0f);
    }
  }
  EXPECT_EQ(which_level, 3);
  EXPECT_THAT(played(), ElementsAre("Other button.mp3", "particle 1.mp3"));
  EXPECT_THAT(javaMethods(), Contains("hideMore"));
  // Both inputs go off at the tap itself, well before the fade, so a second tap or Back cannot
  // interfere during the wait.
  EXPECT_FALSE(screen<level_select>()->isTouchEnabled());
  EXPECT_FALSE(screen<level_select>()->isBackKeyEnabled());
  bool burst = false;
  for (qv::Node* child : screen<level_select>()->getChildren())
    burst |= child->getLocalZOrder() == 100 && child->getPosition() == kLevels[2];
  EXPECT_TRUE(burst) << "a burst over the chosen icon";

  // The fade starts about a second after the tap: not yet at 0.9, but there by 1.05.
  advance(0.9);
  EXPECT_EQ(transition(), nullptr);
  advance(0.15);
  ASSERT_NE(transition(), nullptr);
  EXPECT_FLOAT_EQ(transition()->duration(), 1.0f);
  advance(1.0);
  EXPECT_NE(screen<DressUp_View>(), nullptr);
}

struct LevelCase {
  int level;
  const char* hit;
  // A function pointer, because a table row can hold a value but not a type.
  bool (*isLevel)(qv::Node*);
};

template <class T>
bool is(qv::Node* node) {
  return dynamic_cast<T*>(node) != nullptr;
}

// Builds on LevelSelectTest to reuse its wait for a tappable icon.
class LevelStartTest : public LevelSelectTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelStartTest, OpensTheLevelItShows) {
  const LevelCase& c = GetParam();
  startOnLevelSelect();
  waitUntilTappable(c.level);
  // Drops the hit that level select reported, leaving only the level's own for the check at the
  // end.
  screenHits();
  tapAt(kLevels[c.level - 1]);
  // One second of celebration, one of fading, and a small margin.
  advance(2.1);
  qv::Scene* scene = director()->getRunningScene();
  // Has to stop the test here, since front() on an empty list is undefined.
  ASSERT_FALSE(scene->getChildren().empty());
  EXPECT_TRUE(c.isLevel(scene->getChildren().front()));
  EXPECT_EQ(which_level, c.level);
  EXPECT_THAT(screenHits(), ElementsAre(c.hit));
}

// A further level needs a row here and its position in kLevels.
INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelStartTest,
                         ::testing::Values(LevelCase{1, "QVLE_Spa_View", &is<Spa_View>},
                                           LevelCase{2, "QVLE_Makeup_View", &is<MakeUp_View>},
                                           LevelCase{3, "QVLE_DressUp_View", &is<DressUp_View>},
                                           LevelCase{4, "QVLE_Hidden_View", &is<phase_1_hidden_objects>}));

TEST_F(LevelSelectTest, HomeButtonFadesToANewTitle) {
  startOnLevelSelect();
  advanceTo(3.1);
  javaMethods();
  tapAt(kHome);
  EXPECT_FALSE(screen<level_select>()->isTouchEnabled());
  EXPECT_FALSE(screen<level_select>()->isBackKeyEnabled());
  EXPECT_THAT(javaMethods(), ElementsAre("hideMore"));
  advance(0.5);
  EXPECT_EQ(transition(), nullptr);
  // Home waits less than a level does: its fade begins between 0.5 and 0.65 seconds after the tap.
  advance(0.15);
  ASSERT_NE(transition(), nullptr);
  EXPECT_FLOAT_EQ(transition()->duration(), 1.5f);
  advance(1.6);
  EXPECT_NE(screen<Main_Screen>(), nullptr);
}

TEST_F(LevelSelectTest, MusicStartsAfterASecondOnlyWhenOn) {
  launchDevice();  // which leaves the menu track running silently
  music = 0;
  startOnLevelSelect();  // a second past its start
  EXPECT_THAT(played(), Not(Contains("level screen.mp3")));
  EXPECT_EQ(audio()->musicState().file, "main screen.mp3") << "nothing is stopped either";
  EXPECT_FLOAT_EQ(audio()->getMusicVolume(), 0);

  restart();
  startOnLevelSelect();
  EXPECT_THAT(played(), Contains("level screen.mp3"));
  EXPECT_TRUE(audio()->musicState().loop);
  EXPECT_FLOAT_EQ(audio()->getMusicVolume(), 1.0f);
}

TEST_F(LevelSelectTest, BackStopsEverythingAndFadesToANewTitle) {
  startOnLevelSelect();
  // The Back key comes on at two seconds, a second before touches do, so Back is tried here while
  // taps are still refused.
  advanceTo(2.1);
  const unsigned sparkle = audio()->playEffect("particle 1.mp3");
  back();
  EXPECT_EQ(audio()->getEffectState(sparkle), qv::EffectState::Stopped);
  ASSERT_NE(transition(), nullptr);
  EXPECT_FLOAT_EQ(transition()->duration(), 1.5f);
  advance(1.6);
  EXPECT_NE(screen<Main_Screen>(), nullptr);
}

}  // namespace
}  // namespace qvtest
