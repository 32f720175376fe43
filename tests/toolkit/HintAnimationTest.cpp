// The hint overlay: hidden on creation, ring and hand hints, hiding, and the delayed blink.
#include <gtest/gtest.h>

#include "ToolkitFixture.h"
#include "toolkit/HintAnimation.h"

using namespace qv;

namespace {

// Runs one hint overlay through simulated time and reads back the state of its two sprites, the
// hand and the ring. Each test gets a fresh overlay on the fixture's layer, starts a hint, steps
// time with advance() and checks opacity, position, scale or running actions at the moments where
// they should change. Hints reuse the same two sprites, so several tests also check that a new
// hint or a hide call clears what the previous one left running.
class HintAnimationTest : public qvtest::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    hint = HintAnimation::create();
    layer->addChild(hint);
  }
  HintAnimation* hint = nullptr;
};

TEST_F(HintAnimationTest, ANewOverlayShowsNothing) {
  ASSERT_EQ(hint->getChildrenCount(), 2u);
  EXPECT_TRUE(hint->isTouchEnabled());
  EXPECT_EQ(hint->getChildByName("handSprite"), hint->handSprite);
  EXPECT_EQ(hint->getChildByName("ringSprite"), hint->ringSprite);
  EXPECT_EQ(hint->handSprite->getImageName(), "Indication_Hand.png");
  EXPECT_EQ(hint->ringSprite->getImageName(), "Indication.png");
  for (Sprite* s : {hint->handSprite, hint->ringSprite}) {
    EXPECT_EQ(s->getOpacity(), 0);
    EXPECT_EQ(s->getPosition(), Vec2(1000000, 1000000));
    EXPECT_EQ(s->getLocalZOrder(), 0);
  }
  advance(2.0);
  EXPECT_EQ(hint->handSprite->getOpacity(), 0);
  EXPECT_EQ(hint->ringSprite->getOpacity(), 0);
}

TEST_F(HintAnimationTest, RoundHintShowsAfterItsDelayAndPulsesAboveEverything) {
  hint->RoundHint(Vec2(300, 400), 0.1f);
  Sprite* ring = hint->ringSprite;
  EXPECT_EQ(ring->getPosition(), Vec2(300, 400));
  EXPECT_EQ(ring->getLocalZOrder(), 100000);
  // The high z order sorts the ring to the end of the child list, so it is drawn after the hand.
  EXPECT_EQ(hint->getChildren().back(), ring);
  // At exactly the delay the ring is still hidden, and two more frames are allowed for it to
  // appear.
  advance(0.1);
  EXPECT_EQ(ring->getOpacity(), 0);
  advance(2 * kFrame);
  EXPECT_EQ(ring->getOpacity(), 255);
  advance(0.5);  // past the first shrink, which starts from the full size
  // Both start values lie outside the pulse's range, so the first sample replaces them.
  float smallest = 10, largest = 0;
  for (int frame = 0; frame < 180; ++frame) {
    advance(kFrame);
    smallest = std::min(smallest, ring->getScaleX());
    largest = std::max(largest, ring->getScaleX());
  }
  // The 0.01 s rests are shorter than a frame, so the turning points are seen to within a frame's move.
  EXPECT_NEAR(smallest, 0.3f, 0.02f);
  EXPECT_NEAR(largest, 0.8f, 0.02f);
  EXPECT_EQ(ring->getOpacity(), 255);
}

TEST_F(HintAnimationTest, SmallRingPulsesAtHalfSize) {
  hint->RoundHint_small(Vec2(10, 10), 0);
  EXPECT_FLOAT_EQ(hint->ringSprite->getScaleX(), 0.5f);
  float smallest = 10, largest = 0;
  // The ring starts at 0.5, above the 0.4 peak of the pulse. Sampling waits until the first shrink
  // is over, or the starting size would be taken as the largest.
  advance(1.1);
  for (int frame = 0; frame < 120; ++frame) {
    advance(kFrame);
    smallest = std::min(smallest, hint->ringSprite->getScaleX());
    largest = std::max(largest, hint->ringSprite->getScaleX());
  }
  EXPECT_NEAR(smallest, 0.1f, 0.02f);
  EXPECT_NEAR(largest, 0.4f, 0.02f);
}

TEST_F(HintAnimationTest, ASecondRoundHintMovesTheOneRingAndRestartsIt) {
  hint->RoundHint(Vec2(300, 400), 0);
  advance(0.7);
  // The ring is in mid-pulse here. The new call has to stop the old actions and reset the scale,
  // otherwise more than three actions would be running and the pulse would start from a partial
  // size.
  hint->RoundHint(Vec2(600, 100), 0.5f);
  EXPECT_EQ(hint->ringSprite->getPosition(), Vec2(600, 100));
  EXPECT_FLOAT_EQ(hint->ringSprite->getScaleX(), 1.0f);
  EXPECT_EQ(hint->ringSprite->getNumberOfRunningActions(), 3u);  // show, reveal, pulse
  EXPECT_EQ(hint->getChildrenCount(), 2u);
}

TEST_F(HintAnimationTest, HideRoundHintLeavesTheHandBlinkingAndHideHintStopsBoth) {
  hint->BlinkHint(Vec2(50, 60));
  hint->RoundHint(Vec2(300, 400), 0);
  advance(0.5);
  EXPECT_EQ(hint->handSprite->getOpacity(), 255);
  hint->HideRoundHint();
  EXPECT_EQ(hint->ringSprite->getOpacity(), 0);
  // Hiding parks a sprite at (10000, 100000), which is not the (1000000, 1000000) it gets on
  // creation.
  EXPECT_EQ(hint->ringSprite->getPosition(), Vec2(10000, 100000));
  EXPECT_EQ(hint->ringSprite->getNumberOfRunningActions(), 0u);
  advance(1.5);  // one blink cycle later: faded in again
  EXPECT_EQ(hint->handSprite->getOpacity(), 255);
  EXPECT_EQ(hint->handSprite->getPosition(), Vec2(50, 60));

  hint->HideHint();
  for (Sprite* s : {hint->handSprite, hint->ringSprite}) {
    EXPECT_EQ(s->getOpacity(), 0);
    EXPECT_EQ(s->getPosition(), Vec2(10000, 100000));
    EXPECT_EQ(s->getNumberOfRunningActions(), 0u);
  }
  // Waits longer than the 1.5 s blink cycle, so a fade left running would have brought the hand
  // back into view.
  advance(2.0);
  EXPECT_EQ(hint->handSprite->getOpacity(), 0);
}

TEST_F(HintAnimationTest, DelayedBlinkKeepsTheHandAtScaleZeroForTheDelay) {
  // The delay holds back only the scale. Position and fading start at once, and the zero scale is
  // what keeps the hand out of sight.
  hint->BlinkHint(Vec2(200, 200), 1.0f);
  EXPECT_EQ(hint->handSprite->getPosition(), Vec2(200, 200));
  advance(0.5);
  EXPECT_EQ(hint->handSprite->getOpacity(), 255);  // the fade cycle already runs
  EXPECT_EQ(hint->handSprite->getScaleX(), 0.0f);
  // Stops one frame short of the 1.0 s delay, so the next frame pins the moment the scale jumps
  // from 0 to 1.
  advance(0.5 - kFrame);
  EXPECT_EQ(hint->handSprite->getScaleX(), 0.0f);
  advance(kFrame);
  EXPECT_FLOAT_EQ(hint->handSprite->getScaleX(), 1.0f);
  EXPECT_FLOAT_EQ(hint->handSprite->getScaleY(), 1.0f);
}

TEST_F(HintAnimationTest, OneWaySlideShowsAfterItsDelayAndEndsVisibleAtItsShiftedStart) {
  hint->OneWayHintAnimation(0.5f, 100, 100, 400, 100, 2, 1);
  Sprite* hand = hint->handSprite;
  // The start x passed in is 100, but the hand is placed 50 further along at 150; y is unchanged.
  EXPECT_EQ(hand->getPosition(), Vec2(150, 100));
  advance(0.5);
  EXPECT_EQ(hand->getOpacity(), 255);
  advance(1.0);
  EXPECT_FALSE(hand->isVisible());  // at the end point it vanishes and jumps back
  EXPECT_EQ(hand->getPosition(), Vec2(150, 100));
  advance(0.2);
  EXPECT_TRUE(hand->isVisible());
  // Now 0.5 + 1.0 + 0.2 + 1.2 = 2.9 s in. The actions have ended and the hand stays in view at its
  // shifted start instead of being hidden.
  advance(1.2);
  EXPECT_EQ(hand->getNumberOfRunningActions(), 0u);
  EXPECT_TRUE(hand->isVisible());
  EXPECT_EQ(hand->getOpacity(), 255);
  EXPECT_EQ(hand->getPosition(), Vec2(150, 100));
}

TEST_F(HintAnimationTest, TwoWaySlideGoesThereAndBack) {
  hint->TwoWayHintAnimation(0, 100, 100, 300, 200, 1, 1);
  advance(1.0);
  EXPECT_EQ(hint->handSprite->getPosition(), Vec2(300, 200));
  advance(1.0);
  // Unlike the one-way slide, this one returns to the exact start passed in, with no shift of 50.
  EXPECT_EQ(hint->handSprite->getPosition(), Vec2(100, 100));
  EXPECT_EQ(hint->handSprite->getNumberOfRunningActions(), 0u);
}

TEST_F(HintAnimationTest, TouchesAreRememberedInCanvasPointsAndNotConsumed) {
  struct Recorder : Layer {
    int began = 0;
    void onTouchesBegan(const std::vector<Touch*>&) override { ++began; }
  };
  auto* below = createAutoreleased<Recorder>();
  below->setTouchEnabled(true);
  // The z order of -1 puts the recorder beneath the overlay, so its count shows whether the touch
  // was passed on.
  layer->addChild(below, -1);
  // View y runs down and canvas y runs up on a 768 high canvas, so view y 768 - 34 = 734 becomes
  // canvas y 34.
  director()->queueTouches(TouchPhase::Began, {{0, Vec2(12, 768 - 34)}});  // view pixels, origin top left
  advance(kFrame);
  EXPECT_EQ(hint->touchLocation, Vec2(12, 34));
  // Both phases are delivered in one frame and carry the same point, so the remembered location is
  // (20, 40) after either of them.
  director()->queueTouches(TouchPhase::Moved, {{0, Vec2(20, 768 - 40)}});
  director()->queueTouches(TouchPhase::Ended, {{0, Vec2(20, 768 - 40)}});
  advance(kFrame);
  EXPECT_EQ(hint->touchLocation, Vec2(20, 40));
  EXPECT_EQ(below->began, 1);
}

}  // namespace
