// What every level does from the start: its screen hit, the squeezed layer, the late Back key that
// fades to level select, and the shared state it sets.

#include "frontend/FrontEndFixture.h"
#include "levels/LevelScenes.h"

namespace qvtest {
namespace {

using ::testing::ElementsAre;

struct Level {
  int number;
  const char* className;
  const char* hit;
  const char* background;
  int whichLevelAfter;  // which_level once built; 0 when the level leaves it alone
};

const Level kLevels[] = {
    {1, "Spa_View", "QVLE_Spa_View", "background", 0},
    {2, "MakeUp_View", "QVLE_Makeup_View", "bgSprite", 0},
    {3, "DressUp_View", "QVLE_DressUp_View", "background_sprite", 3},
    {4, "phase_1_hidden_objects", "QVLE_Hidden_View", "background", 4},
};

class LevelShellTest : public FrontEndTest, public ::testing::WithParamInterface<Level> {
 protected:
  qv::Layer* startLevel() {
    const int number = GetParam().number;
    startOn([number] { return levelScene(number); });
    return screen<qv::Layer>();
  }
};

TEST_P(LevelShellTest, ReportsItselfSqueezedAndSilent) {
  const Level& level = GetParam();
  qv::Layer* layer = startLevel();
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->className(), level.className);
  EXPECT_THAT(screenHits(), ElementsAre(level.hit));
  EXPECT_FLOAT_EQ(layer->getScaleX(), 0.8f);
  EXPECT_FLOAT_EQ(layer->getScaleY(), 1.0f);
  EXPECT_FLOAT_EQ(find(level.background)->getScaleX(), 1.3f);
  EXPECT_FALSE(layer->isTouchEnabled());
  EXPECT_EQ(which_level, level.whichLevelAfter);
}

TEST_P(LevelShellTest, BackKeyComesOnAfterOneAndAHalfSecondsAndFadesToLevelSelect) {
  startLevel();
  advance(1.4);
  back();
  EXPECT_EQ(transition(), nullptr);
  advance(0.2);
  const unsigned voice = audio()->playEffect("Other button.mp3");
  back();
  ASSERT_NE(transition(), nullptr);
  EXPECT_FLOAT_EQ(transition()->duration(), 1.5f);
  EXPECT_EQ(audio()->getEffectState(voice), qv::EffectState::Stopped);
  advance(1.6);
  EXPECT_NE(screen<level_select>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelShellTest, ::testing::ValuesIn(kLevels),
                         [](const auto& info) { return std::string(info.param.className); });

TEST(LevelScenesTest, OnlyFourLevelsExist) {
  for (int level : {0, 5, -1}) EXPECT_EQ(levelScene(level), nullptr) << level;
}

class SpaShellTest : public FrontEndTest {};

TEST_F(SpaShellTest, RestoresTheDefaultLook) {
  launchDevice();
  Phs4_hair = 2;
  Phs4_EyeShadow = 3;
  Which_cap = 5;
  startOn([] { return levelScene(1); });
  EXPECT_EQ(Phs4_hair, 11);
  EXPECT_EQ(Phs4_EyeShadow, 0);
  EXPECT_EQ(Which_cap, 0);
}

}  // namespace
}  // namespace qvtest
