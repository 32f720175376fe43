// Jelly and pulse effects: exact ends, lengths, compounding, tags and repeat counts.
#include <gtest/gtest.h>

#include "ToolkitFixture.h"
#include "toolkit/Helpers.h"

using namespace qv;

namespace {

// Runs the scale and move effects on a bare node and samples it at the moments where one leg ends
// and the next begins. Each effect only starts actions on the node, so nothing changes until
// advance() moves the clock. Checks one frame before the end and again on the last frame pin the
// exact length. The canvas stays at 1024x768, so the layout scale is 1 here.
class NodeEffectsTest : public qvtest::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    node = Node::create();
    layer->addChild(node);
  }
  Node* node = nullptr;
};

TEST_F(NodeEffectsTest, JellyEffectOnceSquashesStretchesAndEndsExactlyAtTheStartScale) {
  // One cycle has three legs of 0.2 s: to (1.1, 0.9), to (0.9, 1.1), then back to the start, 0.6 s
  // in all.
  JellyEffect(node, false);
  advance(0.2);
  EXPECT_FLOAT_EQ(node->getScaleX(), 1.1f);
  EXPECT_FLOAT_EQ(node->getScaleY(), 0.9f);
  advance(0.2);
  EXPECT_FLOAT_EQ(node->getScaleX(), 0.9f);
  EXPECT_FLOAT_EQ(node->getScaleY(), 1.1f);
  advance(0.2 - kFrame);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
  advance(kFrame);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
  // Compared exactly, unlike the legs before, as the last leg must land on the start scale without
  // rounding drift.
  EXPECT_EQ(node->getScaleX(), 1.0f);
  EXPECT_EQ(node->getScaleY(), 1.0f);
}

TEST_F(NodeEffectsTest, ASecondJellyWhileTheFirstRunsCompoundsFromTheSquashedScale) {
  JellyEffect(node, false);
  advance(0.2);  // squashed to (1.1, 0.9)
  JellyEffect(node, false);
  // The first effect ends 0.6 s after its start, the second at 0.8 s, so the second writes the
  // scale last.
  advance(0.6);
  // The later effect decides the scale and returns to where it started: the squashed scale.
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
  EXPECT_FLOAT_EQ(node->getScaleX(), 1.1f);
  EXPECT_FLOAT_EQ(node->getScaleY(), 0.9f);
}

TEST_F(NodeEffectsTest, JellyEffectThreeRunsThreeCyclesInOnePointEightSeconds) {
  // A start scale other than 1 shows that the effect returns to the scale it found, not to the
  // layout scale.
  node->setScale(2.0f);
  JellyEffect_three(node, 3);
  advance(1.8 - kFrame);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
  advance(kFrame);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(node->getScaleX(), 2.0f);
  EXPECT_EQ(node->getScaleY(), 2.0f);
}

TEST_F(NodeEffectsTest, EndlessJellyKeepsCyclingAndRepeatsItsNearMaximumCount) {
  JellyEffect(node, true);
  advance(60.0);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
  // A small tolerance is allowed, as rounding can build up over so many cycles.
  EXPECT_NEAR(node->getScaleX(), 1.0f, 1e-4);  // 100 whole cycles
  advance(0.2);
  EXPECT_NEAR(node->getScaleX(), 1.1f, 1e-4);
}

TEST_F(NodeEffectsTest, ScaleInOutEffectsCarryTheirTagAndPulseAboutTheLayoutScale) {
  ScaleInOutEffectOnce(node);
  ASSERT_NE(node->getActionByTag(kScaleInOutTag), nullptr);
  advance(0.2);
  EXPECT_FLOAT_EQ(node->getScaleX(), 1.1f);
  advance(0.2);
  // The tag goes away with the finished action, after 0.2 s up and 0.2 s down.
  EXPECT_EQ(node->getActionByTag(kScaleInOutTag), nullptr);
  EXPECT_FLOAT_EQ(node->getScaleX(), 1.0f);

  ScaleInOutEffect(node);
  // 100 pulses of 0.4 s, so the node is back at its resting scale.
  advance(40.0);
  ASSERT_NE(node->getActionByTag(kScaleInOutTag), nullptr);
  EXPECT_NEAR(node->getScaleX(), 1.0f, 1e-4);
  advance(0.2);
  EXPECT_NEAR(node->getScaleY(), 1.1f, 1e-4);
}

TEST_F(NodeEffectsTest, DelayedPulseStartsFromTheCurrentScaleAndStandsAsideForATaggedPulse) {
  node->setScale(2.0f, 3.0f);
  // The overload with a delay pulses about the scale it finds and adds 0.1 to each axis: 2 becomes
  // 2.1 and 3 becomes 3.1, not 2.2 and 3.3.
  ScaleInOutEffect(node, 0.5f);
  advance(0.5);
  EXPECT_EQ(node->getScaleX(), 2.0f);
  advance(0.2);
  EXPECT_FLOAT_EQ(node->getScaleX(), 2.1f);
  EXPECT_FLOAT_EQ(node->getScaleY(), 3.1f);
  advance(0.2);
  EXPECT_FLOAT_EQ(node->getScaleX(), 2.0f);

  Node* busy = Node::create();
  layer->addChild(busy);
  ScaleInOutEffect(busy);
  // A pulse with the tag is already running, so this call adds no second action, even with a delay
  // of zero.
  ScaleInOutEffect(busy, 0.0f);
  EXPECT_EQ(busy->getNumberOfRunningActions(), 1u);
}

TEST_F(NodeEffectsTest, TapEffectSpringsBackToTheLayoutScale) {
  node->setScale(3.0f);
  TapEffect(node);
  advance(0.4 - kFrame);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
  advance(kFrame);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
  // Ends at the layout scale, 1 on this canvas, and not at the 3 it started from.
  EXPECT_FLOAT_EQ(node->getScaleX(), 1.0f);
}

TEST_F(NodeEffectsTest, ToolBackToPositionMovesBackInOneSecondUnderItsTag) {
  node->setPosition(500, 500);
  ToolBackToPositionEffect(node, Vec2(100, 200));
  // Looked up before time moves on, since the finished action is gone after one second.
  EXPECT_NE(node->getActionByTag(kToolBackTag), nullptr);
  advance(1.0);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
  EXPECT_FLOAT_EQ(node->getPositionX(), 100);
  EXPECT_FLOAT_EQ(node->getPositionY(), 200);
}

}  // namespace
