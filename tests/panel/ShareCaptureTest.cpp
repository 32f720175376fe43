// The screenshot Share: the saved picture, what it holds and leaves out, and when Share takes taps.
#include "engine/render/RenderTexture.h"
#include "tests/panel/ShareFixture.h"

namespace {

using paneltest::kBackdrop;
using paneltest::ShareTest;

// The level as the capture sees it, rendered into a picture of its own.
qv::image::Pixels renderUnsqueezed(qv::Node* level, const std::string& dir, const char* file) {
  // The squeeze is taken off for the drawing and put back before anything else runs, because the
  // caller goes on using the same level.
  const float squeeze = level->getScaleX();
  level->setScaleX(1);
  qv::RenderTexture* target = qv::RenderTexture::create(1024, 768);
  target->begin();
  target->drawNode(level);
  target->end();
  level->setScaleX(squeeze);
  // The bare file name must end up inside dir, where the next line reads it; callers pass the data
  // directory. If loading fails, an empty picture comes back.
  EXPECT_TRUE(target->saveToFile(file));
  return qv::image::loadPng(dir + "/" + file).value_or(qv::image::Pixels{});
}

TEST_F(ShareTest, ShareWithinASecondOfUnfoldingDoesNothing) {
  SettingPanal* panel = startPaintedLevel(2);
  tapOn(panel->setting_item);
  // Just short of the second after which the column takes taps.
  advance(0.9);
  tapOn(panel->share_item);
  EXPECT_FALSE(std::filesystem::exists(savedPath()));
  EXPECT_FALSE(logged("Image Captured Successfully"));
  // No flip started either, so the tap did not reach the button at all.
  EXPECT_EQ(panel->share_item->getNumberOfRunningActions(), 0u);
  // Now 1.1 s after unfolding, so the same tap goes through.
  advance(0.2);
  tapOn(panel->share_item);
  EXPECT_TRUE(std::filesystem::exists(savedPath()));
}

TEST_F(ShareTest, SavesTheUnsqueezedLevelAndRestoresEverything) {
  SettingPanal* panel = startPaintedLevel(2);
  unfold(panel);
  qv::logcapture::clear();
  tapOn(panel->share_item);
  // The squeeze of the level is logged with six decimals, before it is taken off for the picture.
  EXPECT_TRUE(logged("getsscalex===0.800000"));
  EXPECT_TRUE(logged("Image Captured Successfully"));
  EXPECT_EQ(sharedFiles(), std::vector<std::string>{"Image_Save.png"});
  // The squeeze is back once the picture has been saved.
  EXPECT_FLOAT_EQ(levelLayer->getScaleX(), 0.8f);
  EXPECT_EQ(qv::TextureCache::instance().size(), 0u);  // the cache was emptied before the capture
  // The buttons are left out of the picture, so each must be visible again afterwards.
  for (const qv::Node* item : {panel->setting_item, panel->menu_item, panel->sound_item, panel->mic_item,
                               panel->share_item, panel->pre_item, panel->next_item})
    EXPECT_TRUE(item->isVisible());
  auto picture = saved();
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, 1024);
  EXPECT_EQ(picture->height, 768);
  // Unsqueezed: the backdrop reaches both edges.
  EXPECT_EQ(at(*picture, {1, 384}), kBackdrop);
  // At a squeeze of 0.8 the level would cover about 819 of the 1024 columns and miss at least one
  // edge.
  EXPECT_EQ(at(*picture, {1022, 384}), kBackdrop);
}

TEST_F(ShareTest, PictureIs1024By768WhateverTheScreen) {
  for (qv::Size frame : {qv::Size(1280, 800), qv::Size(2048, 1536), qv::Size(800, 480)}) {
    SCOPED_TRACE(frame.width);
    // Removes the picture of the previous round, which would otherwise pass for a new one.
    std::filesystem::remove(savedPath());
    SettingPanal* panel = startLevel(3, frame);
    // Opens the column to taps at once; the second that follows lets the buttons finish growing.
    panel->open_setting_button();
    advance(1);
    tapOn(panel->share_item);
    auto picture = saved();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 1024);
    EXPECT_EQ(picture->height, 768);
  }
}

TEST_F(ShareTest, PictureShowsNoneOfThePanelsButtons) {
  SettingPanal* panel = startPaintedLevel(2);
  unfold(panel);
  const auto points = probes(levelLayer, panel);
  ASSERT_GE(points.size(), 6u);  // Next may stand wholly past the right edge of the unsqueezed canvas
  // A control picture with the panel on show: it proves that the probe points really lie on the
  // buttons, so finding backdrop there later means something.
  const qv::image::Pixels withPanel = renderUnsqueezed(levelLayer, dataDir().path(), "reference.png");
  for (const auto& [item, point] : points) EXPECT_NE(at(withPanel, point), kBackdrop) << item->getName();

  tapOn(panel->share_item);
  auto picture = saved();
  ASSERT_TRUE(picture);
  for (const auto& [item, point] : points) EXPECT_EQ(at(*picture, point), kBackdrop) << item->getName();
}

TEST_F(ShareTest, NoLevelShowsThePanelInItsPicture) {
  for (int level = 1; level <= 4; ++level) {
    SCOPED_TRACE(level);
    SettingPanal* panel = startLevel(level);
    panel->open_setting_button();
    advance(1);
    const auto points = probes(levelLayer, panel);
    ASSERT_FALSE(points.empty());
    // The real levels have no plain backdrop, so the picture is compared with the level drawn
    // without its panel. The panel must be visible again before the tap on Share.
    panel->setVisible(false);
    const qv::image::Pixels withoutPanel = renderUnsqueezed(levelLayer, dataDir().path(), "reference.png");
    panel->setVisible(true);

    tapOn(panel->share_item);
    auto picture = saved();
    ASSERT_TRUE(picture);
    for (const auto& [item, point] : points) EXPECT_EQ(at(*picture, point), at(withoutPanel, point)) << item->getName();
  }
}

// The names of a level's own controls that the capture has to hide.
struct LevelControls {
  int level;
  std::vector<const char*> names;
};

TEST_F(ShareTest, LeavesTheLevelsOwnControlsOutOfThePicture) {
  const LevelControls levels[] = {
      {1, {"nextButton", "prevButton"}},
      {2, {"toolPrevArrow", "toolNextArrow", "itemLayer"}},
      {3, {"left_panel_layer", "right_panel_layer", "done_sprite"}},
      {4, {"hintButton"}},
  };
  for (const LevelControls& l : levels) {
    SCOPED_TRACE(l.level);
    std::filesystem::remove(savedPath());
    SettingPanal* panel = startPaintedLevel(l.level);
    // The controls stand in a row across the middle, some inside a holder node, as the levels build them.
    qv::Node* holder = qv::Node::create();
    // Holds the first control of each level, to show that the search also goes below the direct
    // children of the level.
    levelLayer->addChild(holder, 20);
    std::vector<qv::Sprite*> controls;
    float x = 250;
    for (const char* name : l.names) {
      // The list is still empty for the first name alone, so that one goes into the holder and the
      // rest get no parent of their own.
      controls.push_back(addControl(name, "Setting_Menu.png", {x, 400}, controls.empty() ? holder : nullptr));
      x += 200;
    }
    // A node with a name outside the list, placed after the last control: on level 1 the controls
    // stand at 250 and 450 and this one at 650. It must stay in the picture, which shows that not
    // everything is hidden.
    qv::Sprite* other = addControl("somethingElse", "Setting_Menu.png", {x, 400});
    panel->open_setting_button();
    advance(1);
    tapOn(panel->share_item);

    auto picture = saved();
    ASSERT_TRUE(picture);
    for (qv::Sprite* c : controls) {
      // The holder stands at the origin and the picture is unsqueezed, so a control's own position
      // is also its place in the picture.
      EXPECT_EQ(at(*picture, c->getPosition()), kBackdrop) << c->getName();
      EXPECT_TRUE(c->isVisible()) << c->getName();
    }
    EXPECT_NE(at(*picture, other->getPosition()), kBackdrop);
  }
}

TEST_F(ShareTest, ShareTakesTapsAgainTwoSecondsLater) {
  SettingPanal* panel = startPaintedLevel(2);
  unfold(panel);
  tapOn(panel->share_item);
  ASSERT_TRUE(std::filesystem::exists(savedPath()));
  // Removed so that the file can only come back through a new share.
  std::filesystem::remove(savedPath());
  advance(1.0);  // the flip is over, the share sheet is still coming up
  tapOn(panel->share_item);
  EXPECT_FALSE(std::filesystem::exists(savedPath()));
  // Two seconds after the first share, the button works again.
  advance(1.0);
  tapOn(panel->share_item);
  EXPECT_TRUE(std::filesystem::exists(savedPath()));
}

}  // namespace
