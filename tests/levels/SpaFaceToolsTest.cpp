// The tools of pages 3 to 5 as a person uses them: cucumbers on the eyes and
// rinsed off, pimples and marks, eyebrow hairs, the steamer and the nose strip;
// and the whole treatment to completion.

#include "levels/SpaFixture.h"
#include "toolkit/HintAnimation.h"

namespace qvtest {
namespace {

using ::testing::Contains;

constexpr int kLeft = 10, kRight = 11, kShower = 12;
constexpr int kRemover = 13, kSwab = 14, kTweezers = 15, kSteamer = 16;
constexpr int kStrip = 17, kStripPanel = 19;

class SpaFaceToolsTest : public SpaTest {
 protected:
  Spa_View* startOnPage(int page) {
    startPlaying();
    goToPage(page);
    played();
    return spa();
  }
  // A slice carried up from the panel to rest its finger at `finger`, going
  // up first on the panel's side of the eye it is meant for.
  void carrySlice(int slice, std::vector<qv::Vec2> route) {
    useAlong(middle(item(slice)), route, true, 8);
    advance(0.3);
  }
  // The finger of a nose strip whose square corner stands at `corner`.
  static qv::Vec2 stripFingerFor(qv::Vec2 corner) { return corner - qv::Vec2(0, 100); }
};

const qv::Vec2 kOnLeftEye(438, 370), kOnRightEye(596, 380);

TEST_F(SpaFaceToolsTest, AnOccupiedEyeRefusesASliceAndTheOtherTakesIt) {
  startOnPage(3);
  carrySlice(kLeft, {{438, 200}, kOnLeftEye});
  EXPECT_EQ(drag(kLeft)->getTag(), 20);
  EXPECT_EQ(drag(kLeft)->getPosition(), qv::Vec2(421, 358));
  EXPECT_EQ(spa()->eyeSpotLeft->getTag(), 20);
  EXPECT_EQ(item(kLeft)->getScaleX(), 0);  // stays out of the panel
  EXPECT_TRUE(spa()->closedEyes->isVisible());

  // Over the occupied left eye first, then on across to the right one.
  useAlong(middle(item(kRight)), {{438, 200}, kOnLeftEye}, false, 8);
  EXPECT_EQ(drag(kRight)->getTag(), 0);
  EXPECT_EQ(spa()->currentTool, kRight);
  useAlong(kOnLeftEye, {kOnRightEye}, true, 8);
  advance(0.3);
  EXPECT_EQ(drag(kRight)->getTag(), 20);
  EXPECT_EQ(drag(kRight)->getPosition(), qv::Vec2(605, 358));
  EXPECT_EQ(spa()->eyeSpotRight->getTag(), 20);
  EXPECT_THAT(played(), Contains("Cucumber put.mp3"));
}

TEST_F(SpaFaceToolsTest, TheLeftSliceGoesOnTheRightEye) {
  startOnPage(3);
  carrySlice(kLeft, {{600, 200}, kOnRightEye});
  EXPECT_EQ(drag(kLeft)->getTag(), 20);
  EXPECT_EQ(drag(kLeft)->getPosition(), qv::Vec2(605, 358));
  EXPECT_EQ(spa()->eyeSpotRight->getTag(), 20);
  EXPECT_EQ(spa()->eyeSpotLeft->getTag(), 10);
}

TEST_F(SpaFaceToolsTest, OneSliceRinsedOffEndsTheCucumberTreatment) {
  startOnPage(3);
  carrySlice(kLeft, {{438, 200}, kOnLeftEye});
  holdShower(kShower, middle(spa()->eyeSpotLeft), 2);
  EXPECT_TRUE(spa()->cucumbersDone);
  for (int slice : {kLeft, kRight}) EXPECT_EQ(drag(slice)->getTag(), 0) << slice;
  EXPECT_EQ(spa()->eyeSpotLeft->getTag(), 10);
  advance(0.6);
  EXPECT_EQ(drag(kLeft)->getPosition(), qv::Vec2(10000, 10000));
  EXPECT_EQ(item(kLeft)->getScaleX(), 1);
  EXPECT_TRUE(spa()->openEyes->isVisible());
}

// Each slice may rest on either eye; the shower rinses whatever lies on the eye
// it is held over, and nothing from an eye that holds no slice.
TEST_F(SpaFaceToolsTest, ASliceOnTheOtherEyeIsRinsedOffThere) {
  struct Case {
    int slice;
    qv::Vec2 approach, onEye;
    qv::Sprite* Spa_View::* eye;
    qv::Sprite* Spa_View::* otherEye;
  };
  const Case cases[] = {
      {kLeft, {600, 200}, kOnRightEye, &Spa_View::eyeSpotRight, &Spa_View::eyeSpotLeft},
      {kRight, {438, 200}, kOnLeftEye, &Spa_View::eyeSpotLeft, &Spa_View::eyeSpotRight},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slice);
    startOnPage(3);
    carrySlice(c.slice, {c.approach, c.onEye});
    ASSERT_EQ(drag(c.slice)->getTag(), 20);
    ASSERT_EQ((spa()->*c.eye)->getTag(), 20);
    holdShower(kShower, middle(spa()->*c.otherEye), 2);
    EXPECT_EQ(drag(c.slice)->getTag(), 20);
    EXPECT_FALSE(spa()->cucumbersDone);
    advance(0.6);
    holdShower(kShower, middle(spa()->*c.eye), 2);
    EXPECT_TRUE(spa()->cucumbersDone);
    for (int slice : {kLeft, kRight}) EXPECT_EQ(drag(slice)->getTag(), 0) << slice;
    EXPECT_EQ((spa()->*c.eye)->getTag(), 10);
    advance(0.6);
    EXPECT_EQ(drag(c.slice)->getPosition(), qv::Vec2(10000, 10000));
    EXPECT_EQ(item(c.slice)->getScaleX(), 1);
  }
}

TEST_F(SpaFaceToolsTest, TheSteamerMustStayOverTheFaceForTwoSeconds) {
  startOnPage(5);
  const qv::Vec2 offFace(900, 110), onFace(512, 300);
  useAlong(middle(item(kSteamer)), {offFace}, false, 1e6f);
  EXPECT_FALSE(spa()->panelItems[18]->isVisible());  // its shadow
  useAlong(offFace, {onFace}, false, 1e6f);
  advance(1.5);
  move(offFace);  // a single event off the face
  frame();
  move(onFace);
  frame();
  advance(1.9);
  EXPECT_FALSE(spa()->steamDone);
  advance(0.15);
  EXPECT_TRUE(spa()->steamDone);
  EXPECT_EQ(spa()->currentTool, 0);
  up(onFace);
  frame();
  advance(0.6);
  EXPECT_TRUE(spa()->panelItems[18]->isVisible());
}

struct StripCase {
  qv::Vec2 corner;  // where the strip's square corner ends up
  bool lands;
};

TEST_F(SpaFaceToolsTest, TheNoseStripLandsOnlyWhereTheSquaresMeet) {
  // The nose's square has its corner at (513, 359) and sides of 10.
  const StripCase cases[] = {
      {{503.01f, 359}, true}, {{502, 359}, false}, {{522.99f, 359}, true}, {{524, 359}, false},
      {{513, 349.01f}, true}, {{513, 348}, false}, {{513, 368.99f}, true}, {{513, 370}, false},
  };
  for (const StripCase& c : cases) {
    startOnPage(5);
    // Come in from the side the case lies on, so the way there stays clear.
    const qv::Vec2 outside = c.corner + (c.corner - qv::Vec2(518, 364)) * 0.8f;
    useAlong(middle(item(kStrip)), {stripFingerFor(outside)}, false, 1e6f);
    useAlong(stripFingerFor(outside), {stripFingerFor(c.corner)}, false, 1e6f);
    EXPECT_EQ(spa()->currentTool == 0, c.lands) << c.corner.x << "," << c.corner.y;
    EXPECT_EQ(spa()->isTouchEnabled(), !c.lands) << c.corner.x << "," << c.corner.y;
    if (c.lands) {
      EXPECT_EQ(drag(kStrip)->getPosition(), qv::Vec2(513, 344));
    }
  }
}

TEST_F(SpaFaceToolsTest, TheStripIsPeeledOnceInputIsBack) {
  startOnPage(5);
  // The finger comes up while the level takes no touches.
  useAlong(middle(item(kStrip)), {stripFingerFor({513, 359})}, true);
  EXPECT_FALSE(spa()->isTouchEnabled());
  EXPECT_FALSE(spa()->prevButton->isEnabled());
  advance(1.1);
  EXPECT_TRUE(spa()->prevButton->isEnabled());
  EXPECT_FALSE(spa()->isTouchEnabled());
  advance(0.15);
  EXPECT_TRUE(spa()->isTouchEnabled());
  played();
  tapAt({513, 370});
  EXPECT_TRUE(spa()->noseStripDone);
  EXPECT_THAT(played(), Contains("Nase Tape.mp3"));
  EXPECT_FALSE(spa()->noseDust->isVisible());
  advance(0.4);
  EXPECT_EQ(item(kStrip)->getOpacity(), 150);
  EXPECT_EQ(item(kStripPanel)->getOpacity(), 150);
  EXPECT_EQ(drag(kStrip)->getScaleX(), 0);
  // Greyed: it cannot be taken again.
  down(middle(item(kStrip)));
  frame();
  EXPECT_EQ(spa()->currentTool, 0);
}

TEST_F(SpaFaceToolsTest, ACarriedStripIsNotPeeled) {
  startOnPage(5);
  const qv::Vec2 finger(300, 200);
  useAlong(middle(item(kStrip)), {finger}, false);
  ASSERT_EQ(spa()->currentTool, kStrip);
  down(finger + qv::Vec2(0, 120), 1);  // a second finger on the strip
  frame();
  ASSERT_NEAR(spa()->touchPoint.y, finger.y + 120, 0.01);
  EXPECT_FALSE(spa()->noseStripDone);
}

// On a screen 1280 pixels wide, pixel column 641 is exactly x 513 of the
// level, the nose's: the strip picked up there stands above the nose at once.
TEST_F(SpaFaceToolsTest, AStripPickedUpRightAboveTheNoseIsNotPeeledThere) {
  startLevel(1, {.frame = {1280, 768}});
  advanceTo(kTouchesOn + 0.1);
  goToPage(5);
  played();
  const qv::GLView* view = director()->getOpenGLView();
  const float row = view->canvasToView(onCanvas(middle(item(kStrip)))).y;
  const qv::Vec2 canvas = view->viewToCanvas({641, row});
  ASSERT_EQ(spa()->convertToNodeSpace(canvas).x, 513);
  touch(qv::TouchPhase::Began, canvas);
  frame();
  EXPECT_EQ(spa()->currentTool, kStrip);
  EXPECT_FALSE(spa()->noseStripDone);
  EXPECT_THAT(played(), ::testing::Not(Contains("Nase Tape.mp3")));
  EXPECT_TRUE(spa()->noseDust->isVisible());
  // Put on the nose, it comes off with the next tap as ever.
  move(stripFingerFor({513, 359}));
  frame();
  up(stripFingerFor({513, 359}));
  frame();
  advance(1.3);
  tapAt({513, 370});
  EXPECT_TRUE(spa()->noseStripDone);
}

TEST_F(SpaFaceToolsTest, APageChangeBeforeThePeelGivesTheStripBack) {
  startOnPage(5);
  useAlong(middle(item(kStrip)), {stripFingerFor({513, 359})}, true);
  advance(1.3);
  tapArrow(spa()->prevButton);
  advance(1);
  EXPECT_EQ(drag(kStrip)->getPosition(), qv::Vec2(10000, 10000));
  tapArrow(spa()->nextButton);
  advance(0.5);
  EXPECT_EQ(item(kStrip)->getScaleX(), 1);
  EXPECT_EQ(item(kStrip)->getOpacity(), 255);
  down(middle(item(kStrip)));
  frame();
  EXPECT_EQ(spa()->currentTool, kStrip);
}

TEST_F(SpaFaceToolsTest, PimplesComeOffBeforeTheirMarks) {
  startOnPage(4);
  EXPECT_EQ(item(kSwab)->getOpacity(), 150);
  down(middle(item(kSwab)));
  frame();
  EXPECT_EQ(spa()->currentTool, 0);
  up(middle(item(kSwab)));
  frame();

  std::vector<qv::Vec2> overPimples, overMarks;
  for (const qv::Sprite* p : spa()->pimpleDots) overPimples.push_back(middle(p) - qv::Vec2(5, 210));
  for (const qv::Sprite* m : spa()->pimpleMarks) overMarks.push_back(middle(m) - qv::Vec2(-10, 210));
  down(middle(item(kRemover)));
  frame();
  advance(0.2);
  EXPECT_EQ(spa()->hints[3]->ringSprite->getPosition(), middle(spa()->pimpleDots[3]));
  up(middle(item(kRemover)));
  frame();
  advance(0.6);  // back in the panel
  useAlong(middle(item(kRemover)), overPimples, true);
  EXPECT_EQ(spa()->pimpleDots[0]->getTag(), 20);
  for (int i = 1; i < Spa_View::kSpots; ++i) EXPECT_EQ(spa()->pimpleDots[size_t(i)]->getTag(), 10) << i;
  EXPECT_EQ(spa()->pimpleDots[2]->getPosition(), qv::Vec2(10000, 10000));
  EXPECT_EQ(spa()->pimpleMarks[2]->getTag(), 0);  // the marks stay
  EXPECT_EQ(item(kSwab)->getOpacity(), 255);
  EXPECT_THAT(played(), Contains("pimple remove.mp3"));

  advance(0.6);
  useAlong(middle(item(kSwab)), overMarks, true);
  EXPECT_EQ(spa()->pimpleMarks[0]->getTag(), 20);
  EXPECT_EQ(spa()->pimpleMarks[6]->getTag(), 10);
  EXPECT_THAT(played(), Contains("Cotton Swab.mp3"));

  // The remover again: rings where the pimples were parked, and nothing else.
  advance(0.6);
  down(middle(item(kRemover)));
  frame();
  advance(0.2);
  EXPECT_EQ(spa()->hints[0]->ringSprite->getPosition(), qv::Vec2(10000, 10000));
  useAlong(middle(item(kRemover)), overPimples, false);
  EXPECT_EQ(spa()->currentTool, kRemover);
  EXPECT_EQ(spa()->pimpleDots[0]->getTag(), 20);
}

TEST_F(SpaFaceToolsTest, TheTweezersPluckEveryHair) {
  startOnPage(5);
  std::vector<qv::Vec2> overHairs;
  for (const qv::Sprite* h : spa()->browHairs) overHairs.push_back(middle(h) - qv::Vec2(92.5f, 182.5f));
  useAlong(middle(item(kTweezers)), overHairs, false, 6);
  EXPECT_TRUE(spa()->eyebrowsDone);
  EXPECT_EQ(spa()->browHairs[0]->getTag(), 20);
  EXPECT_EQ(spa()->currentTool, 0);
  EXPECT_THAT(played(), Contains("tweezer.mp3"));
  advance(1.6);
  EXPECT_LT(spa()->browHairs[7]->getPositionY(), -1000);  // fallen away
}

TEST_F(SpaFaceToolsTest, TheTenTreatmentsCompleteTheLevelOnce) {
  startPlaying();
  for (int page = 1; page <= 2; ++page) {
    const int brush = page == 1 ? 2 : 6;
    goToPage(page);
    paintAll(brush);
    advance(1.5);
    holdShower(brush + 1, page == 1 ? spa()->firstMaskHitBox : spa()->secondMaskHitBox, 86);
    advance(1);
    dryAll(brush + 2);
    advance(1);
  }
  goToPage(3);
  carrySlice(kLeft, {{438, 200}, kOnLeftEye});
  holdShower(kShower, middle(spa()->eyeSpotLeft), 2);
  advance(1);
  goToPage(5);
  std::vector<qv::Vec2> overHairs;
  for (const qv::Sprite* h : spa()->browHairs) overHairs.push_back(middle(h) - qv::Vec2(92.5f, 182.5f));
  useAlong(middle(item(kTweezers)), overHairs, true, 6);
  advance(1);
  useAlong(middle(item(kSteamer)), {{512, 300}}, false);
  advance(2.1);
  up({512, 300});
  frame();
  advance(1);
  useAlong(middle(item(kStrip)), {stripFingerFor({513, 359})}, true);
  advance(1.3);
  EXPECT_TRUE(spa()->isScheduled("viewDone"));
  played();
  tapAt({513, 370});  // the tenth: the strip peeled off
  advance(3);
  const std::vector<std::string> lines = played();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "WOW THE FACE IS GLOWING THANK YOU SO MUCH .mp3"), 1);
  EXPECT_FALSE(spa()->isScheduled("viewDone"));
  EXPECT_GT(panel()->next_item->getNumberOfRunningActions(), 0u);
}

}  // namespace
}  // namespace qvtest
