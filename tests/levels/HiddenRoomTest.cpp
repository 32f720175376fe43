// The hidden-objects room as it opens: 38 objects among the furniture, eight
// bubbles on the strip and thirty waiting off screen, the opening line, touches
// only after 3 s, and a Back key that takes every pending step of the level
// with it.

#include <algorithm>
#include <filesystem>

#include "levels/HiddenFixture.h"
#include "support/TempDir.h"
#include "toolkit/ParticleSetup.h"

namespace qvtest {
namespace {

using ::testing::AnyOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

class HiddenRoomTest : public HiddenTest {};

TEST_F(HiddenRoomTest, ObjectsStandInTheRoomWithTheFrontOnesOverTheFurniture) {
  phase_1_hidden_objects* layer = start();
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(phasse_1_parti, find<ParticleSetup>("phasse_1_parti"));
  EXPECT_EQ(phasse_1_parti->getParent(), layer);
  EXPECT_EQ(phasse_1_parti->getLocalZOrder(), 101);

  struct Case {
    int n;
    qv::Vec2 at;
    int z;
  };
  const Case cases[] = {{1, {754, 500}, 0},  {2, {1025, 460}, 3}, {5, {-123, 350}, 3},
                        {10, {638, 369}, 3}, {33, {966, 304}, 0}, {38, {1008, 156}, 0}};
  for (const Case& c : cases) {
    qv::Sprite* o = object(c.n);
    ASSERT_NE(o, nullptr) << c.n;
    EXPECT_EQ(o->getImageName(), "lavel_01_boject_main_" + std::to_string(c.n) + ".png");
    EXPECT_EQ(o->getTag(), c.n);
    EXPECT_EQ(o->getPosition(), c.at) << c.n;
    EXPECT_EQ(o->getLocalZOrder(), c.z) << c.n;
  }
  // Drawn in order: background, the objects behind, the window and furniture,
  // then the objects in front.
  const auto& children = layer->getChildren();
  auto drawn = [&](const char* name) {
    return std::find(children.begin(), children.end(), find(name)) - children.begin();
  };
  EXPECT_LT(drawn("background"), drawn("roomObjects0"));
  EXPECT_LT(drawn("roomObjects0"), drawn("windowSprite"));
  EXPECT_LT(drawn("table"), drawn("roomObjects1"));
  EXPECT_EQ(find("firstChair")->getPosition(), qv::Vec2(139, 336));
  EXPECT_FLOAT_EQ(find("windowSprite")->getScaleX(), 1.3f);
}

TEST_F(HiddenRoomTest, EightBubblesShowAndThirtyWaitHiddenOffScreen) {
  start();
  EXPECT_THAT(strip(), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8));
  for (int n = 9; n <= 38; ++n) {
    EXPECT_FALSE(bubble(n)->isVisible()) << n;
    EXPECT_EQ(bubble(n)->getPosition(), qv::Vec2(1300.f * float((n - 1) / 8), 60)) << n;
  }
  for (int n = 1; n <= 38; ++n) {
    EXPECT_EQ(bubble(n)->getTag(), n);
    EXPECT_EQ(bubble(n)->getLocalZOrder(), 100);
    qv::Sprite* picture = find<qv::Sprite>("bubbleImages" + std::to_string(n - 1));
    ASSERT_EQ(picture->getParent(), bubble(n));
    EXPECT_EQ(picture->getImageName(), "lavel_01_boject_panel_main_" + std::to_string(n) + ".png");
    EXPECT_EQ(picture->getPosition(), qv::Vec2(50, 50));
    EXPECT_FLOAT_EQ(picture->getScaleX(), 1);
  }
  EXPECT_TRUE(find("objectPanel")->isVisible());
  EXPECT_EQ(hintButton()->getPosition(), qv::Vec2(1075, 680));
  EXPECT_EQ(hintButton()->getParent()->getLocalZOrder(), 15);
  EXPECT_FALSE(hintLabel()->isVisible());
  EXPECT_EQ(hintLabel()->getString(), "10");
  EXPECT_EQ(hintLabel()->getFontName(), "Arial Rounded Mt Bold");
  EXPECT_FLOAT_EQ(hintLabel()->getFontSize(), 50);
}

TEST_F(HiddenRoomTest, TheOpeningLineSpeaksWhileTouchesWaitThreeSeconds) {
  phase_1_hidden_objects* layer = start();
  const std::string line = "SHE HAS LOST SOME OBJECTS CAN YOU HELP HER TO FIND.mp3";
  advanceTo(0.45);
  EXPECT_THAT(played(), Not(Contains(line)));
  advanceTo(0.55);
  EXPECT_THAT(played(), Contains(line));

  advanceTo(2.9);
  tapObject(1);
  EXPECT_FALSE(found(1));
  EXPECT_THAT(played(), Not(Contains("object tap sparkle.mp3")));
  advanceTo(3.05);
  EXPECT_TRUE(layer->isTouchEnabled());
  tapObject(1);
  EXPECT_TRUE(found(1));
}

TEST_F(HiddenRoomTest, BackCancelsEveryPendingStepOfTheLevel) {
  startPlaying();
  tapObject(1);  // the compliment, the refill and the touches are to come
  qv::Sprite* next = bubble(9);
  played();
  back();
  ASSERT_NE(transition(), nullptr);
  advance(1.4);
  // Only the burst layer's own burst sounds, and level select's music.
  for (const std::string& file : played()) EXPECT_THAT(file, AnyOf("particle 1.mp3", "level screen.mp3"));
  EXPECT_FALSE(next->isVisible());
  EXPECT_FALSE(level()->isTouchEnabled());
  advance(0.2);
  EXPECT_EQ(runningScreen(), "level_select");
  EXPECT_EQ(phasse_1_parti, nullptr);
  EXPECT_EQ(phase_1_setting, nullptr);

  startPlaying();
  findInOrder(1, 37);
  tapObject(38);
  // The panel's Share button unfolds with the rest, and Back waits for it.
  advance(0.85);
  back();
  ASSERT_NE(transition(), nullptr);
  advance(1.4);
  EXPECT_EQ(find("completeLayer"), nullptr);
}

// The level's files taken away one by one: each leaves a log line and a
// stand-in, and the search still ends with the popup.
TEST_F(HiddenRoomTest, MissingFilesLeaveStandInsAndTheLevelPlays) {
  withoutAssets({"lavel_01_boject_main_5.png", "level_01_Bubuls.png", "object tap sparkle.mp3",
                 "RoundParticleWhenPowerApply.plist", "Level_1_Good-jaob.png"});

  startPlaying();
  EXPECT_TRUE(object(5)->getTexture()->isPlaceholder());
  tapHint();
  advance(kFindPause);  // a hint locks touches as long as a find does
  findInOrder(1, 38);
  advance(1.1);

  EXPECT_NE(find("completeLayer"), nullptr);
  EXPECT_TRUE(logged("TEXTURE: image not found: lavel_01_boject_main_5.png"));
  EXPECT_TRUE(logged("TEXTURE: image not found: Level_1_Good-jaob.png"));
  EXPECT_TRUE(logged("AUDIO: cannot find sound \"object tap sparkle.mp3\""));
  EXPECT_TRUE(
      logged("HIDDEN: hint: no marker from "
             "\"RoundParticleWhenPowerApply.plist\""));
  EXPECT_EQ(markers(), 0);
}

}  // namespace
}  // namespace qvtest
