// The panel as a level first shows it: seven buttons, only Setting, Previous and Next on show, and the
// rules of the first and the last level.
#include "tests/panel/PanelFixture.h"

namespace {

using paneltest::PanelTest;

struct Expected {
  const char* item;
  const char* holder;
  const char* image;
  qv::Vec2 holderAt;
  qv::Vec2 itemAt;
  float scale;
  int z;
  bool touch;
};

// The five column buttons are placed by their holders, 110 apart from y 700 down to 260, with the
// item at the holder's origin. Previous and Next do the reverse: the holder stays at the origin
// and the item carries the position.
const Expected kButtons[] = {
    {"setting_item", "setting_holder", "Setting_Setting.png", {-30, 700}, {0, 0}, 1.1f, 499, true},
    {"menu_item", "menu_holder", "Setting_Menu.png", {-30, 590}, {0, 0}, 0, 502, false},
    {"sound_item", "sound_holder", "Setting_Soundon.png", {-30, 480}, {0, 0}, 0, 503, false},
    {"mic_item", "mic_holder", "Setting_Micon.png", {-30, 370}, {0, 0}, 0, 503, false},
    {"share_item", "share_holder", "Setting_Share.png", {-30, 260}, {0, 0}, 0, 504, false},
    {"pre_item", "pre_holder", "Setting_Pre.png", {0, 0}, {80, 700}, 1.1f, 505, true},
    {"next_item", "next_holder", "Setting_nxt.png", {0, 0}, {1050, 700}, 1.1f, 506, true},
};

TEST_F(PanelTest, BuildsTheSevenButtonsWhereTheyStand) {
  SettingPanal* panel = startStandIn(2);
  EXPECT_EQ(panel->className(), "SettingPanal");
  EXPECT_EQ(panel->setting_state, 1);
  // The panel layer itself takes no touches at first; only the holders of the buttons on show do.
  EXPECT_FALSE(panel->isTouchEnabled());
  for (const Expected& e : kButtons) {
    SCOPED_TRACE(e.item);
    auto* holder = dynamic_cast<qv::Menu*>(panel->getChildByName(e.holder));
    ASSERT_NE(holder, nullptr);
    auto* item = dynamic_cast<qv::MenuItemImage*>(holder->getChildByName(e.item));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getNormalImage()->getImageName(), e.image);
    EXPECT_EQ(holder->getPosition(), e.holderAt);
    EXPECT_EQ(item->getPosition(), e.itemAt);
    EXPECT_FLOAT_EQ(item->getScaleX(), e.scale);
    EXPECT_FLOAT_EQ(item->getScaleY(), e.scale);
    EXPECT_EQ(holder->getLocalZOrder(), e.z);
    EXPECT_EQ(holder->isTouchEnabled(), e.touch);
    // This holds for the folded buttons too: they are out of sight through scale 0 and a holder
    // without touch, not through visibility.
    EXPECT_TRUE(item->isVisible());
    EXPECT_TRUE(item->isEnabled());
  }
  // Each holder is a direct child, so a button added without a row in the table fails here.
  EXPECT_EQ(panel->getChildrenCount(), 7u);
}

// nextX is read only by the test that follows; the hide and show test fills it with 0.
struct LevelRule {
  int level;
  bool previousShown;
  bool nextShown;
  float nextX;
};

TEST_F(PanelTest, PreviousAndNextFollowTheLevel) {
  const LevelRule rules[] = {
      {1, false, true, 1050}, {2, true, true, 1050}, {3, true, true, 700}, {4, true, false, 1050}};
  for (const LevelRule& r : rules) {
    SCOPED_TRACE(r.level);
    SettingPanal* panel = startLevel(r.level);
    EXPECT_EQ(panel->pre_item->isVisible(), r.previousShown);
    // Visible and enabled are separate switches on an item, so both are checked.
    EXPECT_EQ(panel->pre_item->isEnabled(), r.previousShown);
    EXPECT_EQ(panel->next_item->isVisible(), r.nextShown);
    EXPECT_EQ(panel->next_item->isEnabled(), r.nextShown);
    EXPECT_FLOAT_EQ(panel->next_item->getPositionX(), r.nextX);
  }
}

struct LevelPlacement {
  int level;
  const char* name;
  int z;
  float panelX;
  float nextHolderX;
};

TEST_F(PanelTest, EveryLevelAddsItsPanel) {
  // Holder and panel offsets add to the item's own x. On level 3 Next stands at 220 + 700 = 920 in
  // the level's space, and on level 2 at 1050 - 62 = 988.
  const LevelPlacement placements[] = {{1, "settingPanel", 101, 0, 0},
                                       {2, "phase_4_setting", 101, 0, -62},
                                       {3, "setting_panel", 100, 220, 0},
                                       {4, "phase_1_setting", 101, 0, 0}};
  for (const LevelPlacement& p : placements) {
    SCOPED_TRACE(p.level);
    SettingPanal* panel = startLevel(p.level);
    EXPECT_EQ(panel->getName(), p.name);
    EXPECT_EQ(panel->getLocalZOrder(), p.z);
    EXPECT_FLOAT_EQ(panel->getPositionX(), p.panelX);
    EXPECT_FLOAT_EQ(panel->next_holder->getPositionX(), p.nextHolderX);
  }
  // The loop ends on level 4, so the global pointer must now name that level's panel.
  EXPECT_EQ(phase_1_setting, panelOf(levelLayer));
}

TEST_F(PanelTest, SwitchesThatAreOffShowTheirOffImages) {
  // Both switches are set before the level starts, because the images are read straight after the
  // panel is built.
  music = 0;
  effects = 0;
  SettingPanal* panel = startLevel(1);
  EXPECT_EQ(panel->sound_item->getNormalImage()->getImageName(), "Setting_Soundoff.png");
  EXPECT_EQ(panel->mic_item->getNormalImage()->getImageName(), "Setting_Micoff.png");
}

TEST_F(PanelTest, HideMovesTheColumnAwayAndShowBringsItBackByLevel) {
  const LevelRule rules[] = {{1, false, true, 0}, {2, true, true, 0}, {3, true, true, 0}, {4, true, false, 0}};
  for (const LevelRule& r : rules) {
    SCOPED_TRACE(r.level);
    SettingPanal* panel = startLevel(r.level);
    panel->hideSettingPanal();
    for (const char* holder : {"setting_holder", "menu_holder", "share_holder", "sound_holder", "mic_holder"}) {
      // The column is hidden by moving its holders far off to the right, while Previous and Next
      // keep their place and turn invisible.
      EXPECT_FLOAT_EQ(panel->getChildByName(holder)->getPositionX(), 10000) << holder;
    }
    EXPECT_FALSE(panel->next_item->isVisible());
    EXPECT_FALSE(panel->pre_item->isVisible());

    panel->showSettingPanal();
    EXPECT_FLOAT_EQ(panel->setting_holder->getPositionX(), -30);
    EXPECT_FLOAT_EQ(panel->share_holder->getPositionY(), 260);
    // Showing the panel must apply the level's rule again and not just switch both on: on level 1
    // Previous stays hidden.
    EXPECT_EQ(panel->pre_item->isVisible(), r.previousShown);
    EXPECT_EQ(panel->next_item->isVisible(), r.nextShown);
  }
}

TEST_F(PanelTest, HiddenPanelTakesNoTaps) {
  SettingPanal* panel = startLevel(2);
  // Taken before hiding, since the holder then moves to x 10000 and the centre would go with it.
  const qv::Vec2 settingAt = centreOf(panel->setting_item);
  panel->hideSettingPanal();
  GameTest::tap(settingAt);
  EXPECT_EQ(panel->setting_state, 1);
  EXPECT_EQ(panel->setting_item->getNumberOfRunningActions(), 0u);
}

TEST_F(PanelTest, TouchesTheLevelLetThroughAreLoggedAsLayoutPositions) {
  SettingPanal* panel = startStandIn(2);  // no analytics answer logging in between
  // Touch is off by default, so without this the tap would leave no position behind.
  panel->setTouchEnabled(true);
  qv::logcapture::clear();
  GameTest::tap(qv::Vec2(600, 300));
  EXPECT_EQ(panel->touch_point, qv::Vec2(600, 300));
  const std::string separator(44, '=');
  // The whole log is compared, so it is cleared just before the tap and one stray line would fail
  // the test.
  EXPECT_EQ(qv::logcapture::peek(), (std::vector<std::string>{separator, "ccp(POSX*600,POSY*300)", separator}));
}

}  // namespace
