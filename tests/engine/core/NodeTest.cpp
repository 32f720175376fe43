// Scene-graph geometry and ordering.
#include <gtest/gtest.h>

#include "support/EngineFixture.h"

using namespace qv;

namespace {

using NodeTest = qvtest::EngineTest;

// The anchor is the centre, so a 100x40 node placed at (100, 100) covers x from 50 to 150 and y
// from 80 to 120.
Node* sized(float w, float h) {
  Node* n = Node::create();
  n->setContentSize(Size(w, h));
  n->setAnchorPoint(Vec2(0.5f, 0.5f));
  return n;
}

// Children are listed by rising z order, and those later in the list are in front.
TEST_F(NodeTest, EqualZOrdersKeepArrivalOrderAndResettingMovesToTheFront) {
  Node* a = Node::create();
  Node* b = Node::create();
  Node* c = Node::create();
  scene->addChild(a, 1);
  scene->addChild(b, 1);
  scene->addChild(c, 0);
  EXPECT_EQ(scene->getChildren(), (std::vector<Node*>{c, a, b}));
  // The value does not change, yet the call counts as a new arrival: `a` moves behind `b` in the
  // list.
  a->setLocalZOrder(1);
  EXPECT_EQ(scene->getChildren(), (std::vector<Node*>{c, b, a}));
  c->setLocalZOrder(5);
  EXPECT_EQ(scene->getChildren(), (std::vector<Node*>{b, a, c}));
}

TEST_F(NodeTest, BoundingBoxUnderScalesAndRotation) {
  struct Case {
    float sx, sy, rot;
    Rect box;
  };
  // Sizes are taken about the centre (100, 100). Scales of 2 and -0.5 give 200x20 from (0, 90),
  // and a quarter turn swaps the sides to 40x100 from (80, 50). A zero on one axis alone empties
  // both sides of the box.
  const Case cases[] = {
      {1, 1, 0, Rect(50, 80, 100, 40)},    {0, 1, 0, Rect(100, 100, 0, 0)},  // zero scale: empty box
      {-1, 1, 0, Rect(50, 80, 100, 40)},                                     // mirrored: still a proper box
      {2, -0.5f, 0, Rect(0, 90, 200, 20)}, {1, 1, 90, Rect(80, 50, 40, 100)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sx << "," << c.sy << "," << c.rot);
    Node* n = sized(100, 40);
    n->setPosition(100, 100);
    n->setScale(c.sx, c.sy);
    n->setRotation(c.rot);
    Rect r = n->getBoundingBox();
    EXPECT_NEAR(r.origin.x, c.box.origin.x, 1e-3);
    EXPECT_NEAR(r.origin.y, c.box.origin.y, 1e-3);
    EXPECT_NEAR(r.size.width, c.box.size.width, 1e-3);
    EXPECT_NEAR(r.size.height, c.box.size.height, 1e-3);
  }
}

// The point asked about is the very one the box shrinks to, so a test that merely includes the
// edges would wrongly accept it.
TEST_F(NodeTest, NodeScaledToZeroContainsNoPoint) {
  Node* n = sized(100, 40);
  n->setPosition(100, 100);
  n->setScale(0);
  EXPECT_FALSE(n->getBoundingBox().containsPoint(Vec2(100, 100)));
}

// The anchor at the corner makes the node's origin the pivot, and y grows upwards, so pointing
// down is -10.
TEST_F(NodeTest, RotationIsClockwise) {
  Node* n = sized(10, 10);
  n->setAnchorPoint(Vec2(0, 0));
  n->setRotation(90);
  Vec2 p = n->convertToWorldSpace(Vec2(10, 0));  // the node's +x axis turns to point down
  EXPECT_NEAR(p.x, 0, 1e-4);
  EXPECT_NEAR(p.y, -10, 1e-4);
}

TEST_F(NodeTest, SqueezedLayerScalesAboutTheCanvasCentre) {
  Layer* layer = Layer::create();
  scene->addChild(layer);
  layer->setScaleX(0.8f);
  // A node-space x of 1082 shows at 512 + 0.8 * (1082 - 512) = 968.
  EXPECT_NEAR(layer->convertToWorldSpace(Vec2(1082, 55)).x, 968, 1e-3);
  // The way back: 512 + (40 - 512) / 0.8 = -78, so points near the canvas edge can fall outside
  // the canvas in node space.
  EXPECT_NEAR(layer->convertToNodeSpace(Vec2(40, 55)).x, -78, 1e-3);
  EXPECT_NEAR(layer->convertToNodeSpace(Vec2(40, 55)).y, 55, 1e-3);
}

TEST_F(NodeTest, RemovingAChildStopsItsSubtreeActionsAndTimers) {
  Node* parent = Node::create();
  Node* child = Node::create();
  parent->addChild(child);
  scene->addChild(parent);
  child->runAction(RepeatForever::create(RotateBy::create(1, 90)));
  child->schedule([](float) {}, "tick", 0.1f);
  // Only the parent is removed; the clean-up has to reach down to the child. No frame runs before
  // the checks, so the release pool still keeps both nodes alive.
  parent->removeFromParent();
  EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
  EXPECT_FALSE(child->isScheduled("tick"));
}

TEST_F(NodeTest, ClassNameDropsTheEngineNamespace) {
  EXPECT_EQ(Sprite::create()->className(), "Sprite");
  EXPECT_EQ(scene->className(), "Scene");
}

}  // namespace
