// The screenshot Share: what it leaves as it was, and what it does when the picture cannot be saved.
#include "tests/panel/ShareFixture.h"

namespace {

using paneltest::ShareTest;

// Nothing can be created under /proc, even by root, so the save must fail.
TEST_F(ShareTest, APictureThatCannotBeSavedIsNotShared) {
  SettingPanal* panel = startPaintedLevel(2);
  unfold(panel);
  qv::files::setWritablePath("/proc/no-such-dir/");
  tapOn(panel->share_item);
  EXPECT_FALSE(logged("Image Captured Successfully"));
  EXPECT_TRUE(sharedFiles().empty());
  // The panel is still open after the failed share, with the level squeezed to 0.8 of its width.
  EXPECT_FLOAT_EQ(levelLayer->getScaleX(), 0.8f);
  EXPECT_TRUE(panel->next_item->isVisible());
}

TEST_F(ShareTest, ControlsHiddenBeforeTheShareStayHidden) {
  SettingPanal* panel = startPaintedLevel(4);
  qv::Sprite* hint = addControl("hintButton", "Setting_Menu.png", {500, 400});
  // Hidden before the share, so a share that simply showed every control again would be caught.
  hint->setVisible(false);
  panel->open_setting_button();
  advance(1);
  tapOn(panel->share_item);
  EXPECT_FALSE(hint->isVisible());
}

TEST_F(ShareTest, FirstAndLastLevelsKeepTheirMissingButtonAfterAShare) {
  for (int level : {1, 4}) {
    SCOPED_TRACE(level);
    SettingPanal* panel = startPaintedLevel(level);
    panel->open_setting_button();
    advance(1);
    tapOn(panel->share_item);
    // Level 1 lacks the previous button and level 4 the next one; showing the panel again must not
    // bring it back.
    qv::MenuItemImage* missing = level == 1 ? panel->pre_item : panel->next_item;
    EXPECT_FALSE(missing->isVisible());
    EXPECT_FALSE(missing->isEnabled());
    panel->showSettingPanal();
    EXPECT_FALSE(missing->isVisible());
  }
}

}  // namespace
