// Action timing and end values: composites, repeats, eases and the order of actions on one node.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/EngineFixture.h"

using namespace qv;

namespace {

class ActionsTest : public qvtest::EngineTest {
 protected:
  Node* node() {
    if (!node_) {
      node_ = Node::create();
      scene->addChild(node_);
    }
    return node_;
  }
  Node* node_ = nullptr;
};

TEST_F(ActionsTest, IntervalActionEndsExactlyAfterItsDuration) {
  Node* n = node();
  n->runAction(ScaleTo::create(0.6f, 2.0f));
  advance(0.6 - 1.0 / 60);
  EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
  EXPECT_LT(n->getScaleX(), 2.0f);
  advance(1.0 / 60);
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(n->getScaleX(), 2.0f);
}

TEST_F(ActionsTest, SequenceRunsInstantActionsWhenTheirTurnComes) {
  Node* n = node();
  std::vector<double> calls;
  n->runAction(Sequence::create(CallFunc::create([&] { calls.push_back(director()->getTime()); }),
                                DelayTime::create(0.5f), CallFunc::create([&] { calls.push_back(director()->getTime()); }),
                                Hide::create(), CallFunc::create([&] { calls.push_back(director()->getTime()); })));
  const double start = director()->getTime();
  advance(1.0);
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_NEAR(calls[0] - start, 1.0 / 60, 1e-9);  // the first step
  EXPECT_NEAR(calls[1] - start, 0.5, 1e-9);
  EXPECT_NEAR(calls[2] - start, 0.5, 1e-9);
  EXPECT_FALSE(n->isVisible());
}

TEST_F(ActionsTest, SpawnLastsAsLongAsItsLongestAction) {
  Node* n = node();
  n->runAction(Spawn::create(MoveTo::create(0.5f, Vec2(100, 0)), RotateTo::create(1.0f, 90)));
  advance(0.5);
  EXPECT_FLOAT_EQ(n->getPositionX(), 100);
  EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
  advance(0.5);
  EXPECT_FLOAT_EQ(n->getRotation(), 90);
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, RepeatCountsUpToTheLargestUnsigned) {
  struct Case { unsigned times; double after; size_t running; float scale; };
  const Case cases[] = {
      {1, 0.4, 0, 1.0f},
      {3, 1.2, 0, 1.0f},
      {3, 0.9, 1, 1.5f},            // half-way through the third run's first half
      {4294967294u, 100.0, 1, 1.0f},
      {4294967295u, 100.2, 1, 2.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.times);
    Node* n = Node::create();
    scene->addChild(n);
    n->runAction(Repeat::create(Sequence::create(ScaleTo::create(0.2f, 2.0f), ScaleTo::create(0.2f, 1.0f)), c.times));
    advance(c.after);
    EXPECT_EQ(n->getNumberOfRunningActions(), c.running);
    EXPECT_NEAR(n->getScaleX(), c.scale, 1e-4);
    n->removeFromParent();
  }
}

TEST_F(ActionsTest, RepeatForeverCarriesTimeAcrossRuns) {
  Node* n = node();
  n->runAction(RepeatForever::create(Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), Place::create(Vec2()))));
  advance(10.25);
  EXPECT_NEAR(n->getPositionX(), 5, 1e-3);
  EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionsTest, EveryEasePassesThroughItsEnds) {
  const EaseKind kinds[] = {EaseKind::BackIn,    EaseKind::BackOut,    EaseKind::BackInOut,
                            EaseKind::BounceIn,  EaseKind::BounceOut,  EaseKind::BounceInOut,
                            EaseKind::ElasticIn, EaseKind::ElasticOut, EaseKind::ElasticInOut};
  // Values at 0.5 from the curves' definitions.
  const float halfway[] = {-0.0876975f, 1.0876975f, 0.5f, 0.234375f, 0.765625f, 0.5f, -0.015625f, 1.015625f, 0.5f};
  for (size_t i = 0; i < std::size(kinds); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(easeCurve(kinds[i], 0), 0.f);
    EXPECT_EQ(easeCurve(kinds[i], 1), 1.f);
    EXPECT_NEAR(easeCurve(kinds[i], 0.5f), halfway[i], 1e-4);
  }
}

TEST_F(ActionsTest, EasedSequenceOvershootsAndSettles) {
  Node* n = node();
  n->runAction(EaseBackOut::create(Sequence::create(ScaleTo::create(0.2f, 1.1f), ScaleTo::create(0.2f, 1.0f))));
  float minScale = 2;
  for (int i = 0; i < 24; ++i) {
    director()->stepFrame();
    minScale = std::min(minScale, n->getScaleX());
  }
  EXPECT_LT(minScale, 1.0f);  // the back-out overshoot carries past the end of the last step
  EXPECT_EQ(n->getScaleX(), 1.0f);
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, LaterStartedActionDecidesASharedProperty) {
  Node* n = node();
  n->runAction(ScaleTo::create(1.0f, 3.0f));
  n->runAction(ScaleTo::create(0.5f, 0.5f));
  advance(0.25);
  EXPECT_NEAR(n->getScaleX(), 0.75f, 1e-4);
  advance(0.25);
  EXPECT_FLOAT_EQ(n->getScaleX(), 0.5f);
}

// Actions of many nodes step in one start order, whatever was stopped, freed or started in between.
TEST_F(ActionsTest, StartOrderSurvivesRemovalsAcrossNodes) {
  struct Note : IntervalAction {
    std::vector<std::string>* log = nullptr;
    std::string name;
    static Note* create(std::vector<std::string>* log, std::string name) {
      auto* a = new Note();
      a->autorelease();
      a->initWithDuration(10);
      a->log = log;
      a->name = std::move(name);
      return a;
    }
    void update(float) override { log->push_back(name); }
    Note* clone() const override { return create(log, name); }
  };
  std::vector<std::string> log;
  Node* a = node();
  RefPtr<Node> b = Node::create();
  scene->addChild(b.get());
  const char* const kNames[][2] = {{"a1", "b1"}, {"a2", "b2"}, {"a3", "b3"}};
  for (int i = 0; i < 3; ++i) {
    a->runAction(Note::create(&log, kNames[i][0]))->setTag(i + 1);
    b->runAction(Note::create(&log, kNames[i][1]));
  }
  a->stopActionByTag(2);
  EXPECT_EQ(a->getActionByTag(3)->getTag(), 3);
  EXPECT_EQ(a->getNumberOfRunningActions(), 2u);
  b->removeFromParent();
  b = nullptr;  // freed, with its actions
  a->runAction(Note::create(&log, "a4"));
  EXPECT_EQ(director()->actionManager().totalCount(), 3u);
  advance(1.0 / 60);
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "a3", "a4"}));
}

TEST_F(ActionsTest, RotateToTurnsTheShortWay) {
  Node* n = node();
  n->setRotation(350);
  n->runAction(RotateTo::create(1.0f, 10));
  advance(0.5);
  EXPECT_NEAR(n->getRotation(), 360, 1e-3);
}

TEST_F(ActionsTest, TagsFindAndStopActions) {
  Node* n = node();
  Action* a = n->runAction(DelayTime::create(5));
  a->setTag(5556);
  EXPECT_EQ(n->getActionByTag(5556), a);
  n->stopActionByTag(5556);
  EXPECT_EQ(n->getActionByTag(5556), nullptr);
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, ActionsWaitUntilTheirNodeEntersTheRunningScene) {
  RefPtr<Node> n = Node::create();
  n->runAction(MoveTo::create(1.0f, Vec2(100, 0)));
  advance(2.0);
  EXPECT_EQ(n->getPositionX(), 0);
  scene->addChild(n.get());
  advance(0.5);
  EXPECT_NEAR(n->getPositionX(), 50, 1e-3);
}

TEST_F(ActionsTest, JumpLandsOnItsTarget) {
  Node* n = node();
  n->runAction(JumpTo::create(1.0f, Vec2(100, 0), 50, 2));
  advance(0.25);
  EXPECT_NEAR(n->getPositionY(), 50, 1e-3);
  advance(0.75);
  EXPECT_EQ(n->getPosition(), Vec2(100, 0));
}

TEST_F(ActionsTest, FadesReachTheirOpacity) {
  Node* n = node();
  n->runAction(Sequence::create(FadeOut::create(0.5f), FadeTo::create(0.5f, 128)));
  advance(0.5);
  EXPECT_EQ(n->getOpacity(), 0);
  advance(0.5);
  EXPECT_EQ(n->getOpacity(), 128);
}

}  // namespace
