// The spa level as it is built and as its pages turn: where the nodes stand,
// the opening, the blinking eyes, the drops and the page arrows.

#include <set>

#include "levels/SpaFixture.h"

namespace qvtest {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

// Runs the level on the test clock and compares node state at chosen moments. Tests that watch the
// opening call start() and then advanceTo() with rising times. The page arrow test calls
// startPlaying() instead, because the arrows are disabled until the opening line has ended.
class SpaLayoutTest : public SpaTest {};

// One row of expected state. The name is looked up with find(), so a row can point at one element
// of an array, as pimpleDots3 does.
struct NodeCase {
  const char* name;
  qv::Vec2 at;
  int z;
  int tag;
  bool visible;
};

// Nothing is advanced after start(), because the eyes blink and the drops fall with time, so exact
// positions and visibility hold only at the beginning.
TEST_F(SpaLayoutTest, NodesStandWhereTheTablesPutThem) {
  start();
  const NodeCase cases[] = {
      {"openEyes", {512, 421}, 17, -1, true},           {"closedEyes", {513, 419}, 17, -1, false},
      {"eyeSpotLeft", {438, 407}, 1, 10, true},         {"skinOverlay", {521, 396}, 1, -1, true},
      {"pimpleDots3", {542, 519}, 6, 0, true},          {"pimpleMarks6", {436, 295}, 5, 0, true},
      {"browHairs7", {632, 489}, 10, 0, true},          {"firstMask", {512, 412}, 12, 0, false},
      {"secondMaskHitBox", {510, 346}, 12, -1, false},  {"waterDrops0", {432, 524}, 16, 0, false},
      {"maskCheckpoints0", {457, 357}, 100, 10, false}, {"maskCanvas", {512, 384}, 15, 1, true},
      {"dragSprites10", {10000, 10000}, 28, 0, true},   {"dragSprites13", {10000, 10000}, 30, -1, true},
      {"panelItems18", {771, 25}, 0, -1, true},         {"showerProbe", {10000, 10000}, -100, -1, true},
  };
  for (const NodeCase& c : cases) {
    const qv::Node* node = find(c.name);
    // Stops the test here, since the checks below dereference the node.
    ASSERT_NE(node, nullptr) << c.name;
    EXPECT_EQ(node->getPosition(), c.at) << c.name;
    EXPECT_EQ(node->getLocalZOrder(), c.z) << c.name;
    EXPECT_EQ(node->getTag(), c.tag) << c.name;
    EXPECT_EQ(node->isVisible(), c.visible) << c.name;
  }
  EXPECT_EQ(spa()->pimpleDots[3]->getParent(), spa()->faceLayer);
  EXPECT_FLOAT_EQ(spa()->skinOverlay->getScaleY(), 0.9f);
  EXPECT_FLOAT_EQ(spa()->spotProbe->getScaleX(), 0.1f);
  EXPECT_FLOAT_EQ(spa()->showerProbe->getRotation(), -50);
  EXPECT_EQ(drag(14)->getAnchorPoint(), qv::Vec2(0.12f, 0));
  EXPECT_FLOAT_EQ(drag(14)->getRotation(), -31);
  // dragSprites is indexed by tool number and slot 1 is empty, so drag(1) must not be
  // dereferenced.
  EXPECT_EQ(spa()->dragSprites[1], nullptr);
  EXPECT_EQ(spa()->maskCanvas->pixelWidth(), 1024);
  EXPECT_EQ(spa()->maskCanvas->getSprite()->getBlendFunc(), qv::BlendFunc::alphaBlend());
  // This blend lets the brush take alpha out of the canvas, which the mask tests read back as low
  // alpha along a stroke.
  EXPECT_EQ(spa()->eraserDot->getBlendFunc(), qv::BlendFunc::eraser());
  EXPECT_FLOAT_EQ(spa()->toolPanel->getScaleX(), 1.3f);
  EXPECT_EQ(spa()->nextButton->getPosition(), qv::Vec2(1010, 51));
  EXPECT_EQ(spa()->prevButton->getPosition(), qv::Vec2(9, 48));
  EXPECT_FLOAT_EQ(spa()->prevButton->getScaleX(), -1);
}

// The two times bracket the growth: every scale is 0 at 0.9 s, and at 1.25 s tools 1 to 4 are at
// full size while the other pages' tools stay at 0.
TEST_F(SpaLayoutTest, PageOneToolsGrowInAfterASecondWithTheTowelGreyed) {
  start();
  advanceTo(0.9);
  for (int t = 1; t <= Spa_View::kTools; ++t) EXPECT_EQ(item(t)->getScaleX(), 0) << t;
  advanceTo(1.25);
  for (int t = 1; t <= Spa_View::kTools; ++t) EXPECT_EQ(item(t)->getScaleX(), t <= 4 ? 1 : 0) << t;
  EXPECT_EQ(item(4)->getOpacity(), 150);
  EXPECT_EQ(item(1)->getOpacity(), 254);
}

// Each change is bracketed by 0.05 s on both sides: speech at 1.5 s, touches at 5.5 s. Reading
// played() also empties it, so the last check sees the second line alone.
TEST_F(SpaLayoutTest, TouchesComeOnOnceTheOpeningLineHasBeenSaid) {
  start();
  advanceTo(1.45);
  EXPECT_TRUE(played().empty());
  advanceTo(1.55);
  EXPECT_THAT(played(), ElementsAre("SHE NEEDS A SPA TREATMENT LET'S HELP HER.mp3"));
  advanceTo(5.45);
  EXPECT_FALSE(spa()->isTouchEnabled());
  EXPECT_FALSE(spa()->nextButton->isEnabled());
  advanceTo(5.55);
  EXPECT_TRUE(spa()->isTouchEnabled());
  EXPECT_TRUE(spa()->nextButton->isEnabled());
  EXPECT_THAT(played(), ElementsAre("APPLY THE MASK .mp3"));
}

TEST_F(SpaLayoutTest, EyesCloseForAFewTenthsEveryThreeSeconds) {
  start();
  advanceTo(2.9);
  EXPECT_TRUE(spa()->openEyes->isVisible());
  EXPECT_FALSE(spa()->closedEyes->isVisible());
  advanceTo(3.1);
  EXPECT_FALSE(spa()->openEyes->isVisible());
  EXPECT_TRUE(spa()->closedEyes->isVisible());
  advanceTo(3.4);
  EXPECT_TRUE(spa()->openEyes->isVisible());
  EXPECT_FALSE(spa()->closedEyes->isVisible());
}

// Start heights are taken before any time passes. Falls are rounded to hundredths, so 3.14 units
// becomes 314, and more than 20 different values show that the drops do not move together.
TEST_F(SpaLayoutTest, DropsDripOutOfStep) {
  start();
  std::vector<float> from;
  for (const qv::Sprite* drop : spa()->waterDrops) from.push_back(drop->getPositionY());
  advanceTo(1.6);  // every drop has begun its first fall, each after its pause
  std::set<int> fallen;
  for (size_t i = 0; i < from.size(); ++i) {
    const float fall = from[i] - spa()->waterDrops[i]->getPositionY();
    EXPECT_GT(fall, 0) << i;
    EXPECT_LE(fall, 8) << i;
    fallen.insert(int(std::round(fall * 100)));
  }
  EXPECT_GT(fallen.size(), 20u);
}

TEST_F(SpaLayoutTest, ArrowsTurnPagesAndGreyAtTheEnds) {
  startPlaying();
  tapArrow(spa()->prevButton);  // greyed on page 1
  EXPECT_EQ(spa()->pageIndex, 1);
  tapArrow(spa()->nextButton);
  EXPECT_EQ(spa()->pageIndex, 2);
  EXPECT_THAT(played(), Contains("Other button.mp3"));
  // No time has passed since the previous tap, so this one is ignored. goToPage() waits a second
  // after each tap for the same reason.
  tapArrow(spa()->nextButton);  // still wobbling
  EXPECT_EQ(spa()->pageIndex, 2);
  EXPECT_EQ(spa()->prevButton->getOpacity(), 255);
  advance(0.3);
  for (int t = 1; t <= Spa_View::kTools; ++t) EXPECT_EQ(item(t)->getScaleX(), t >= 5 && t <= 8 ? 1 : 0) << t;
  advance(1);
  goToPage(5);
  EXPECT_EQ(spa()->nextButton->getOpacity(), 150);
  EXPECT_FALSE(spa()->nextButton->isEnabled());
  tapArrow(spa()->nextButton);
  EXPECT_EQ(spa()->pageIndex, 5);
  tapArrow(spa()->prevButton);
  EXPECT_EQ(spa()->pageIndex, 4);
  EXPECT_EQ(spa()->nextButton->getOpacity(), 255);
  EXPECT_TRUE(spa()->nextButton->isEnabled());
  // The level is on page 4 here with the arrow still wobbling, so the wait comes before each tap.
  // The taps then reach pages 3, 2 and 1.
  for (int page = 3; page >= 1; --page) {
    advance(1);
    tapArrow(spa()->prevButton);
    EXPECT_EQ(spa()->pageIndex, page);
  }
  EXPECT_EQ(spa()->prevButton->getOpacity(), 150);
  EXPECT_FALSE(spa()->prevButton->isEnabled());
}

}  // namespace
}  // namespace qvtest
