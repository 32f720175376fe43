// Action timing and end values: composites, repeats, eases and the order of actions on one node.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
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

// Writes its name each step.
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
                                DelayTime::create(0.5f),
                                CallFunc::create([&] { calls.push_back(director()->getTime()); }), Hide::create(),
                                CallFunc::create([&] { calls.push_back(director()->getTime()); })));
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
  struct Case {
    unsigned times;
    double after;
    size_t running;
    float scale;
  };
  const Case cases[] = {
      {1, 0.4, 0, 1.0f},
      {3, 1.2, 0, 1.0f},
      {3, 0.9, 1, 1.5f},  // half-way through the third run's first half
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

// Stopped actions leave places that are closed up in batches, from the front and from the middle; the
// actions still running keep their order and can still be stopped.
TEST_F(ActionsTest, StartOrderSurvivesClosingUpStoppedPlaces) {
  std::vector<std::string> log;
  std::vector<Node*> nodes;
  for (int i = 0; i < 8; ++i) {
    nodes.push_back(Node::create());
    scene->addChild(nodes.back());
    nodes.back()->runAction(Note::create(&log, std::to_string(i)));
  }
  for (int i : {0, 1, 4, 6, 2}) nodes[size_t(i)]->stopAllActions();  // the last of these closes up
  nodes[5]->stopAllActions();
  nodes[0]->runAction(Note::create(&log, "new"));
  EXPECT_EQ(director()->actionManager().totalCount(), 3u);
  advance(1.0 / 60);
  EXPECT_EQ(log, (std::vector<std::string>{"3", "7", "new"}));
  log.clear();
  nodes[7]->stopAllActions();
  nodes[3]->stopAllActions();
  advance(1.0 / 60);
  EXPECT_EQ(log, (std::vector<std::string>{"new"}));
}

// An action run while a frame is under way (here by a scene entering) waits for the next frame's step.
TEST_F(ActionsTest, ActionRunDuringAFrameTakesItsFirstStepInTheNext) {
  struct Entering : Scene {
    void onEnter() override {
      Scene::onEnter();
      runAction(ScaleTo::create(0.6f, 2.0f));
    }
  };
  RefPtr<Scene> next = new Entering();
  next->release();
  director()->replaceScene(next.get());
  director()->stepFrame();
  EXPECT_EQ(next->getScaleX(), 1.0f);
  director()->stepFrame();
  EXPECT_NEAR(next->getScaleX(), 1.0f + 1.0f / 36, 1e-5);
}

// An action runs in one place at a time: running it again takes it from where it ran and starts it afresh.
TEST_F(ActionsTest, RunningARunningActionAgainMovesIt) {
  Node* first = node();
  Node* second = Node::create();
  scene->addChild(second);
  Action* grow = first->runAction(ScaleTo::create(1.0f, 3.0f));
  advance(0.5);
  second->runAction(grow);
  EXPECT_EQ(first->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(second->getNumberOfRunningActions(), 1u);
  EXPECT_EQ(director()->actionManager().totalCount(), 1u);
  advance(0.5);
  EXPECT_NEAR(first->getScaleX(), 2.0f, 1e-4);
  EXPECT_NEAR(second->getScaleX(), 2.0f, 1e-4);
  advance(0.5);
  EXPECT_EQ(second->getScaleX(), 3.0f);
  EXPECT_EQ(director()->actionManager().totalCount(), 0u);
}

// Stopping all actions stops those running when asked, each once, even when one's stop() stops a later
// one or starts a new one; the new one keeps running.
TEST_F(ActionsTest, StopAllStopsWhatRanWhenAskedWhateverTheStopsDo) {
  struct Hook : IntervalAction {
    std::function<void()> onStop;
    int stops = 0;
    static Hook* create() {
      auto* a = new Hook();
      a->autorelease();
      a->initWithDuration(10);
      return a;
    }
    void stop() override {
      ++stops;
      if (onStop) std::exchange(onStop, nullptr)();
      IntervalAction::stop();
    }
    Hook* clone() const override { return create(); }
  };
  Node* n = node();
  RefPtr<Hook> first = Hook::create(), second = Hook::create(), third = Hook::create(), late = Hook::create();
  for (Hook* h : {first.get(), second.get(), third.get()}) n->runAction(h);
  first->onStop = [&] {
    n->stopAction(third.get());
    n->runAction(late.get());
    n->runAction(second.get());  // stopped and run again: a new start
  };
  n->stopAllActions();
  EXPECT_EQ(first->stops, 1);
  EXPECT_EQ(second->stops, 1);
  EXPECT_EQ(third->stops, 1);
  EXPECT_EQ(late->stops, 0);
  EXPECT_EQ(n->getNumberOfRunningActions(), 2u);
  EXPECT_EQ(director()->actionManager().totalCount(), 2u);
}

// Clearing the manager frees actions whose captures hold the last reference to a node that runs actions
// itself; that node's destructor must find its list empty, not entries freed before it.
TEST_F(ActionsTest, ClearingFreesNodesHeldByActionsSafely) {
  struct Loose : Node {
    bool* freed = nullptr;
    ~Loose() override { *freed = true; }
  };
  bool freed = false;
  RefPtr<Node> holder = Node::create();
  {
    RefPtr<Loose> loose = new Loose();
    loose->release();
    loose->freed = &freed;
    for (int i = 0; i < 3; ++i) loose->runAction(DelayTime::create(5));
    holder->runAction(Sequence::create(DelayTime::create(5), CallFunc::create([loose] { loose->setTag(1); })));
  }
  holder->runAction(DelayTime::create(5));
  advance(1.0 / 60);  // the frame's release pool lets go of the new actions
  director()->actionManager().clear();
  EXPECT_TRUE(freed);
  EXPECT_EQ(holder->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(director()->actionManager().totalCount(), 0u);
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
