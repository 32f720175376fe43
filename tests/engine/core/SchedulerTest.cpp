// Timers and per-frame updates.
#include <gtest/gtest.h>

#include <vector>

#include "support/EngineFixture.h"

using namespace qv;

namespace {

using SchedulerTest = qvtest::EngineTest;

TEST_F(SchedulerTest, OnceTimerFiresAfterItsDelay) {
  Node* n = Node::create();
  scene->addChild(n);
  int fired = 0;
  n->scheduleOnce([&](float) { ++fired; }, "enable", 1.0f);
  // Stops one frame of 1/60 s short of the delay, so the next frame is the one that must fire.
  advance(1.0 - 1.0 / 60);
  EXPECT_EQ(fired, 0);
  advance(1.0 / 60);
  EXPECT_EQ(fired, 1);
  advance(5);
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(n->isScheduled("enable"));
}

// While a key is pending, scheduling it again is ignored altogether: callback and remaining time
// stay as they were. A restarted timer would fire at 1.5 s, a swapped callback would record -1.
TEST_F(SchedulerTest, ReschedulingAPendingTimerLeavesItAsItWas) {
  Node* n = Node::create();
  scene->addChild(n);
  std::vector<double> at;
  n->scheduleOnce([&](float) { at.push_back(director()->getTime()); }, "burst", 1.0f);
  const double start = director()->getTime();
  advance(0.5);
  n->scheduleOnce([&](float) { at.push_back(-1); }, "burst", 1.0f);
  advance(2);
  ASSERT_EQ(at.size(), 1u);
  EXPECT_NEAR(at[0] - start, 1.0, 1e-9);
}

TEST_F(SchedulerTest, RepeatingTimerRunsRepeatPlusOneTimes) {
  Node* n = Node::create();
  scene->addChild(n);
  int fired = 0;
  // Interval 0.5, repeat 2, delay 1: it runs at 1.0, 1.5 and 2.0 s, the first run not counted as a
  // repeat.
  n->schedule([&](float) { ++fired; }, "pulse", 0.5f, 2, 1.0f);
  advance(1.0);
  EXPECT_EQ(fired, 1);
  advance(10);
  EXPECT_EQ(fired, 3);
}

TEST_F(SchedulerTest, TimersWaitUntilTheirNodeEntersAndStopWhenItLeaves) {
  // Held by a `RefPtr` because frames pass both before the node has a parent and after it has lost
  // it.
  RefPtr<Node> n = Node::create();
  int fired = 0;
  n->schedule([&](float) { ++fired; }, "tick", 0.1f);
  advance(1);
  EXPECT_EQ(fired, 0);
  scene->addChild(n.get());
  // The second spent outside the scene does not count: only these 0.5 / 0.1 = 5 runs happen, with
  // no catching up.
  advance(0.5);
  EXPECT_EQ(fired, 5);
  n->removeFromParent();  // cleanup unschedules
  advance(1);
  EXPECT_EQ(fired, 5);
  EXPECT_FALSE(n->isScheduled("tick"));
}

// A callback that unschedules another node's timer and re-arms its own key; order stays the scheduling order.
TEST_F(SchedulerTest, TimersKeepTheirOrderWhileCallbacksChangeThem) {
  std::vector<char> order;
  Node* a = Node::create();
  Node* b = Node::create();
  Node* c = Node::create();
  for (Node* n : {a, b, c}) scene->addChild(n);
  a->scheduleOnce(
      [&](float) {
        order.push_back('a');
        b->unschedule("tick");
        // Inside its own callback the key is free again, otherwise this call would be ignored as a
        // repeat. The new timer joins at the end and waits for the next frame.
        a->scheduleOnce([&](float) { order.push_back('A'); }, "tick", 0);
      },
      "tick", 0);
  b->schedule([&](float) { order.push_back('b'); }, "tick", 0);
  c->schedule([&](float) { order.push_back('c'); }, "tick", 0);
  EXPECT_EQ(director()->scheduler().timerCount(), 3u);
  advance(2.0 / 60);
  // Frame one: `a` runs and removes `b` before its turn, then `c`. Frame two: `c`, then the
  // re-armed `A`, now behind it.
  EXPECT_EQ(order, (std::vector<char>{'a', 'c', 'c', 'A'}));
  EXPECT_TRUE(c->isScheduled("tick"));
  EXPECT_FALSE(a->isScheduled("tick"));
  EXPECT_FALSE(b->isScheduled("tick"));
}

// Clearing the scheduler frees callbacks whose captures hold the last reference to a node with timers of
// its own; that node's destructor must find its timers gone, not entries freed before it.
TEST_F(SchedulerTest, ClearingFreesNodesHeldByCallbacksSafely) {
  struct Loose : Node {
    bool* freed = nullptr;
    ~Loose() override { *freed = true; }
  };
  bool freed = false;
  RefPtr<Node> holder = Node::create();
  {
    RefPtr<Loose> loose = new Loose();
    // Gives up the reference that came with `new`, leaving `loose` as the only owner.
    loose->release();
    loose->freed = &freed;
    loose->schedule([](float) {}, "a", 1);
    loose->schedule([](float) {}, "b", 1);
    loose->scheduleUpdate();
    // The captured copy becomes the last reference when the block ends, so the node dies exactly
    // when the scheduler destroys this callback.
    holder->schedule([loose](float) { loose->setTag(1); }, "hold", 1);
  }
  holder->schedule([](float) {}, "other", 1);
  advance(1.0 / 60);
  director()->scheduler().clear();
  EXPECT_TRUE(freed);
  EXPECT_FALSE(holder->isScheduled("other"));
  EXPECT_EQ(director()->scheduler().timerCount(), 0u);
}

TEST_F(SchedulerTest, UpdatesRunEveryFrameBeforeTimers) {
  struct Ticker : Node {
    std::vector<char>* order = nullptr;
    void update(float) override { order->push_back('u'); }
  };
  auto* t = new Ticker();
  t->autorelease();
  std::vector<char> order;
  t->order = &order;
  scene->addChild(t);
  t->scheduleUpdate();
  t->schedule([&](float) { order.push_back('t'); }, "timer", 0);
  advance(2.0 / 60);
  // Two frames, each with the update first and then the timer, whose interval of 0 makes it due
  // every frame.
  EXPECT_EQ(order, (std::vector<char>{'u', 't', 'u', 't'}));
}

}  // namespace
