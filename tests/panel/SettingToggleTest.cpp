// Unfolding and folding the column, its delayed touch, the flip, and the music and sound switches.
#include <cmath>
#include <map>

#include "tests/panel/PanelFixture.h"

namespace {

using paneltest::PanelTest;

// The tests tap the panel, step the game at 60 frames a second and read back three things: the
// panel's state and its buttons' actions, the globals music and effects, and the audio engine's
// volumes and played sounds. Most checks depend on time, since a flip, the guard on the Setting
// button and the column's touch delay end at different moments. A test that needs a working column
// first calls unfold, which waits past that delay.
std::vector<qv::MenuItemImage*> column(const SettingPanal* p) {
  return {p->menu_item, p->sound_item, p->mic_item, p->share_item};
}
// Touch is switched on the menu around each button, not on the button itself, so what shows and
// what takes taps are checked separately.
std::vector<qv::Menu*> columnHolders(const SettingPanal* p) {
  return {p->menu_holder, p->sound_holder, p->mic_holder, p->share_holder};
}

TEST_F(PanelTest, UnfoldingGrowsTheColumnAndOpensItToTapsAfterOneSecond) {
  SettingPanal* panel = startLevel(2);
  tapOn(panel->setting_item);
  EXPECT_EQ(panel->setting_state, 2);
  EXPECT_TRUE(logged("numberOfRunningActions0"));
  // The two waits bracket the delay: still closed at 0.9 s, open at 1.0 s.
  advance(0.9);
  for (qv::Menu* holder : columnHolders(panel)) EXPECT_FALSE(holder->isTouchEnabled());
  advance(0.1);
  for (qv::Menu* holder : columnHolders(panel)) EXPECT_TRUE(holder->isTouchEnabled());
  for (qv::MenuItemImage* item : column(panel)) {
    EXPECT_FLOAT_EQ(item->getScaleX(), 1.1f);
    EXPECT_FLOAT_EQ(item->getScaleY(), 1.1f);
    EXPECT_FLOAT_EQ(item->getRotation(), 0);
    EXPECT_NEAR(item->getPositionY(), 0, 1e-4);  // the hops land where they started
  }
}

TEST_F(PanelTest, FlipFlattensTurnsAndEndsUpright) {
  SettingPanal* panel = startLevel(2);
  tapOn(panel->setting_item);  // the tap ends a frame after the press, when the flip starts
  advance(0.3);
  EXPECT_NEAR(panel->setting_item->getScaleY(), 0.05f, 1e-4);
  EXPECT_NEAR(panel->setting_item->getRotation(), 180, 1e-3);
  // Half a second after the start the turn is over, so the rotation is back to 0 rather than left
  // at 180.
  advance(0.2);
  EXPECT_FLOAT_EQ(panel->setting_item->getRotation(), 0);
  EXPECT_FLOAT_EQ(panel->setting_item->getScaleX(), 1.1f);
  // The Setting button stays busy for half a second more: a guard against double taps.
  EXPECT_EQ(panel->setting_item->getNumberOfRunningActions(), 1u);
  advance(0.5);
  EXPECT_EQ(panel->setting_item->getNumberOfRunningActions(), 0u);
}

// The column flips one after another, down from the Setting button, turning forwards to unfold and
// backwards to fold: each lies flat, half turned, 0.3 s after its own start.
TEST_F(PanelTest, ColumnFlipsFollowTheSettingButtonInTurn) {
  SettingPanal* panel = startLevel(2);
  const std::pair<qv::MenuItemImage*, float> starts[] = {{panel->setting_item, 0},
                                                         {panel->menu_item, 0.1f},
                                                         {panel->sound_item, 0.2f},
                                                         {panel->mic_item, 0.2f},
                                                         {panel->share_item, 0.3f}};
  // The second pass folds what the first unfolded. Its call to Setting is accepted because the 60
  // frames stepped in between outlast the one-second guard.
  for (float turn : {180.f, -180.f}) {
    SCOPED_TRACE(turn);
    // Called directly rather than tapped, so that no frame of a tap shifts the count below.
    panel->Setting();
    std::map<const qv::Node*, int> flatAt;
    for (int frame = 1; frame <= 60; ++frame) {
      director()->stepFrame();
      // Only the first frame at the half turn is kept for each button.
      for (const auto& [item, delay] : starts)
        if (!flatAt.count(item) && std::abs(item->getRotation() - turn) < 1e-3) {
          flatAt[item] = frame;
          EXPECT_NEAR(item->getScaleY(), 0.05f, 1e-4) << item->getName();
        }
    }
    // In frames: Setting at 18, menu at (0.1 + 0.3) * 60 = 24, sound and mic at 30, share at 36.
    // Rounding absorbs the float error in the sums. A button that never reached the half turn
    // reads as 0 here and fails.
    for (const auto& [item, delay] : starts)
      EXPECT_EQ(flatAt[item], std::lround((delay + 0.3f) * 60)) << item->getName();
  }
}

TEST_F(PanelTest, SettingIgnoresTapsWhileItsFlipRuns) {
  SettingPanal* panel = startLevel(2);
  tapOn(panel->setting_item);
  // The visible flip is over by now but the guard is not, so the next tap must still change
  // nothing; the one after the second wait folds the column.
  advance(0.5);
  tapOn(panel->setting_item);
  EXPECT_EQ(panel->setting_state, 2);
  advance(0.5);
  tapOn(panel->setting_item);
  EXPECT_EQ(panel->setting_state, 1);
}

TEST_F(PanelTest, FoldingClosesTheColumnToTapsOnTheNextFrame) {
  SettingPanal* panel = startLevel(2);
  unfold(panel);
  // Taken while the button has its full size, since the tap on it comes after folding has begun.
  const qv::Vec2 musicAt = centreOf(panel->sound_item);
  tapOn(panel->setting_item);
  EXPECT_EQ(panel->setting_state, 1);
  director()->stepFrame();
  for (qv::Menu* holder : columnHolders(panel)) EXPECT_FALSE(holder->isTouchEnabled());
  EXPECT_TRUE(panel->setting_holder->isTouchEnabled());

  GameTest::tap(musicAt);  // the music button is still shrinking under the finger
  EXPECT_EQ(music, 1);

  advance(0.8);
  for (qv::MenuItemImage* item : column(panel)) EXPECT_FLOAT_EQ(item->getScaleX(), 0);
}

TEST_F(PanelTest, MusicStartingOffIsSwitchedOnAtFullVolume) {
  // Flag and volume are both off before the level starts, so the panel is built with music already
  // off.
  music = 0;
  qv::AudioEngine::getInstance()->setMusicVolume(0);
  SettingPanal* panel = startLevel(1);
  unfold(panel);
  // Drops the sounds played so far, leaving only the switch's own click for the comparison below.
  qv::AudioEngine::getInstance()->takePlayed();
  tapOn(panel->sound_item);
  EXPECT_EQ(music, 1);
  EXPECT_EQ(panel->sound_item->getNormalImage()->getImageName(), "Setting_Soundon.png");
  EXPECT_FLOAT_EQ(qv::AudioEngine::getInstance()->getMusicVolume(), 1.0f);
  EXPECT_EQ(qv::AudioEngine::getInstance()->takePlayed(), std::vector<std::string>{"Other button.mp3"});
}

TEST_F(PanelTest, MusicSwitchesOffWithAClickAndIgnoresTapsWhileFlipping) {
  SettingPanal* panel = startLevel(2);
  unfold(panel);
  qv::AudioEngine::getInstance()->takePlayed();
  tapOn(panel->sound_item);
  EXPECT_EQ(music, 0);
  EXPECT_EQ(panel->sound_item->getNormalImage()->getImageName(), "Setting_Soundoff.png");
  EXPECT_FLOAT_EQ(qv::AudioEngine::getInstance()->getMusicVolume(), 0);
  EXPECT_EQ(qv::AudioEngine::getInstance()->takePlayed(), std::vector<std::string>{"Other button.mp3"});
  tapOn(panel->sound_item);  // its flip still runs
  EXPECT_EQ(music, 0);
}

TEST_F(PanelTest, SoundEffectsClickOnlyWhenSwitchedBackOn) {
  // A stand-in: the real level's spoken intro would be heard as well.
  SettingPanal* panel = startStandIn(3);
  unfold(panel);
  auto* audio = qv::AudioEngine::getInstance();
  audio->takePlayed();
  tapOn(panel->mic_item);
  EXPECT_EQ(effects, 0);
  EXPECT_EQ(panel->mic_item->getNormalImage()->getImageName(), "Setting_Micoff.png");
  EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 0);
  // Switching off is silent, while switching back on below is heard.
  EXPECT_TRUE(audio->takePlayed().empty());
  // Lets the flip finish before the button is tapped again.
  advance(0.5);
  tapOn(panel->mic_item);
  EXPECT_EQ(effects, 1);
  EXPECT_EQ(panel->mic_item->getNormalImage()->getImageName(), "Setting_Micon.png");
  EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 1.0f);
  EXPECT_EQ(audio->takePlayed(), std::vector<std::string>{"Other button.mp3"});
}

TEST_F(PanelTest, UnlockingUnfoldsEverythingAndPulsesMenu) {
  SettingPanal* panel = startLevel(4);
  panel->disable_all_button();
  panel->open_setting_button();
  EXPECT_EQ(panel->setting_state, 2);
  // No time has passed since the call: an unlock skips the one-second delay that a tap on Setting
  // brings.
  for (qv::Menu* holder : columnHolders(panel)) EXPECT_TRUE(holder->isTouchEnabled());
  EXPECT_TRUE(panel->setting_holder->isTouchEnabled());
  EXPECT_TRUE(panel->pre_item->isEnabled());
  EXPECT_FALSE(panel->next_item->isVisible());  // there is no level after the last
  advance(0.8);
  EXPECT_FLOAT_EQ(panel->share_item->getScaleX(), 1.1f);
  EXPECT_EQ(panel->setting_item->getNumberOfRunningActions(), 0u);  // no guard after an unlock
  EXPECT_EQ(panel->menu_item->getNumberOfRunningActions(), 1u);     // the pulse
  // Starts above any scale the button should have, so the first frame replaces it.
  float smallest = 2;
  // The low point of the pulse is brief, so every frame of 0.6 s is sampled instead of guessing
  // its moment.
  for (int frame = 0; frame < 36; ++frame) {
    director()->stepFrame();
    smallest = std::min(smallest, panel->menu_item->getScaleX());
  }
  EXPECT_NEAR(smallest, 0.9f, 1e-3);

  tapOn(panel->mic_item);  // the column takes taps at once
  EXPECT_EQ(effects, 0);
}

TEST_F(PanelTest, DisableAndEnableLockAndUnlockEveryButton) {
  SettingPanal* panel = startLevel(2);
  panel->disable_all_button();
  tapOn(panel->setting_item);
  tapOn(panel->next_item);
  // Still folded and still on level 2: neither tap got through.
  EXPECT_EQ(panel->setting_state, 1);
  EXPECT_EQ(which_level, 2);
  panel->enable_all_button();
  // The column's menus open although the column is still folded; enabling does not depend on
  // setting_state.
  for (qv::Menu* holder : columnHolders(panel)) EXPECT_TRUE(holder->isTouchEnabled());
  tapOn(panel->setting_item);
  EXPECT_EQ(panel->setting_state, 2);
}

}  // namespace
