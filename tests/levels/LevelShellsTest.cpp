// What every level does from the start: its screen hit, the squeezed layer, the
// late Back key that fades to level select unless a Share is being taken, and
// the shared state it sets and lets go of.

#include "frontend/level_select.h"
#include "levels/LevelFixture.h"

namespace qvtest {
namespace {

using ::testing::ElementsAre;

// One row of expectations for a level. panelGlobal is null for levels 1 and 3, so code that
// follows the pointer has to test it first.
struct Level {
  int number;
  const char* className;
  const char* hit;
  const char* background;
  const char* panel;
  SettingPanal** panelGlobal;  // the global that holds the panel while the level
                               // lives, if any
  int whichLevelAfter;         // which_level once built
};

// Read both by the parameterised suite and by the loop in APanelGlobalGoesWithItsLevel. className
// also becomes the test name, so it must stay unique and hold just letters, digits and
// underscores.
const Level kLevels[] = {
    {1, "Spa_View", "QVLE_Spa_View", "background", "settingPanel", nullptr, 1},
    {2, "MakeUp_View", "QVLE_Makeup_View", "bgSprite", "phase_4_setting", &phase_4_setting, 2},
    {3, "DressUp_View", "QVLE_DressUp_View", "background_sprite", "setting_panel", nullptr, 3},
    {4, "phase_1_hidden_objects", "QVLE_Hidden_View", "background", "phase_1_setting", &phase_1_setting, 4},
};

class LevelShellTest : public LevelTest, public ::testing::WithParamInterface<Level> {
 protected:
  qv::Layer* start() { return startLevel(GetParam().number); }
};

TEST_P(LevelShellTest, ReportsItselfSqueezedAndSilent) {
  const Level& level = GetParam();
  qv::Layer* layer = start();
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->className(), level.className);
  EXPECT_THAT(screenHits(), ElementsAre(level.hit));
  EXPECT_FLOAT_EQ(layer->getScaleX(), 0.8f);
  EXPECT_FLOAT_EQ(layer->getScaleY(), 1.0f);
  // The layer is squeezed to 0.8 across and the background stretched by 1.3, so the background
  // ends up 0.8 * 1.3 = 1.04 times its own width.
  EXPECT_FLOAT_EQ(find(level.background)->getScaleX(), 1.3f);
  EXPECT_FALSE(layer->isTouchEnabled());
  EXPECT_EQ(which_level, level.whichLevelAfter);
  ASSERT_NE(panel(), nullptr);
  EXPECT_EQ(panel()->getName(), level.panel);
  if (level.panelGlobal) {
    EXPECT_EQ(*level.panelGlobal, panel());
  }
}

TEST_P(LevelShellTest, BackKeyComesOnAfterOneAndAHalfSecondsAndFadesToLevelSelect) {
  start();
  // The two waits bracket the moment the key comes on: at 1.4 s Back must do nothing, at 1.6 s it
  // must work.
  advance(1.4);
  back();
  EXPECT_EQ(transition(), nullptr);
  advance(0.2);
  // A sound started just before the press gives the test a voice known to be playing, so its
  // Stopped state afterwards comes from leaving the level.
  const unsigned voice = audio()->playEffect("Other button.mp3");
  back();
  ASSERT_NE(transition(), nullptr);
  EXPECT_FLOAT_EQ(transition()->duration(), 1.5f);
  EXPECT_EQ(audio()->getEffectState(voice), qv::EffectState::Stopped);
  // Slightly longer than the 1.5 s fade, so the new screen has taken over when it is checked.
  advance(1.6);
  EXPECT_EQ(runningScreen(), "level_select");
}

TEST_P(LevelShellTest, BackKeyWaitsWhileTheShareIsBeingTaken) {
  start();
  // Well past 1.5 s, so the late key cannot be what holds Back off here.
  advance(2);
  panel()->share_item->runAction(qv::DelayTime::create(0.5f));  // the Share flip in progress
  back();
  EXPECT_EQ(transition(), nullptr);
  // The refused press must leave the keypad on, or the second press below would have no effect.
  EXPECT_TRUE(level()->isKeypadEnabled());
  advance(0.6);
  back();
  EXPECT_NE(transition(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelShellTest, ::testing::ValuesIn(kLevels),
                         [](const auto& info) { return std::string(info.param.className); });

TEST(LevelScenesTest, OnlyFourLevelsExist) {
  for (int level : {0, 5, -1}) EXPECT_EQ(levelScene(level), nullptr) << level;
}

class LevelGlobalsTest : public LevelTest {};

// Rows without a global are skipped, which leaves levels 2 and 4.
TEST_F(LevelGlobalsTest, APanelGlobalGoesWithItsLevel) {
  for (const Level& level : kLevels) {
    if (!level.panelGlobal) continue;
    startLevel(level.number);
    advance(2);
    back();
    advance(1.6);
    // Establishes that the level was really left; a null global would mean little if the fade had
    // not finished.
    ASSERT_EQ(runningScreen(), "level_select") << level.className;
    EXPECT_EQ(*level.panelGlobal, nullptr) << level.className;
  }
}

class SpaShellTest : public LevelTest {};

// Each global is first given a value other than its default, so the checks pass only if starting
// the level writes all three.
TEST_F(SpaShellTest, RestoresTheDefaultLook) {
  Phs4_hair = 2;
  Phs4_EyeShadow = 3;
  Which_cap = 5;
  startLevel(1);
  EXPECT_EQ(Phs4_hair, 11);
  EXPECT_EQ(Phs4_EyeShadow, 0);
  EXPECT_EQ(Which_cap, 0);
}

}  // namespace
}  // namespace qvtest
