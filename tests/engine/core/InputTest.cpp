// Touch conversion and dispatch, menus claiming touches, the Back key, transitions ignoring input, fingers
// whose lift was lost.
#include <gtest/gtest.h>

#include "support/EngineFixture.h"

using namespace qv;

namespace {

// Logs each callback by name and the first touch of each set, converted to node space at the time
// of delivery. Only touches add to `points`, so its indexes match those of `events` only as long
// as no Back key was logged.
struct RecordingLayer : Layer {
  std::vector<std::string> events;
  std::vector<Vec2> points;
  size_t lastSetSize = 0;
  bool init() override {
    Layer::init();
    setTouchEnabled(true);
    setKeypadEnabled(true);
    return true;
  }
  // `set` must not be empty, as its first touch is read.
  void record(const char* what, const std::vector<Touch*>& set) {
    events.push_back(what);
    lastSetSize = set.size();
    points.push_back(convertTouchToNodeSpace(set.front()));
  }
  void onTouchesBegan(const std::vector<Touch*>& t) override { record("began", t); }
  void onTouchesMoved(const std::vector<Touch*>& t) override { record("moved", t); }
  void onTouchesEnded(const std::vector<Touch*>& t) override { record("ended", t); }
  void onTouchesCancelled(const std::vector<Touch*>& t) override { record("cancelled", t); }
  void onBackKey() override { events.push_back("back"); }
};

RecordingLayer* makeLayer() { return createAutoreleased<RecordingLayer>(); }

// A 100x100 item that counts its presses, alone in a menu whose origin is at (200, 200).
MenuItemImage* pressCounter(int& presses) {
  // The callback holds a reference to the caller's counter, which must outlive every press of the
  // item.
  auto* item = MenuItemImage::create("a.png", "b.png", [&presses](Node*) { ++presses; });
  item->setContentSize(Size(100, 100));
  return item;
}

Menu* menuAt200(std::vector<MenuItem*> items) {
  Menu* menu = Menu::create(std::move(items));
  menu->setPosition(200, 200);
  return menu;
}

class InputTest : public qvtest::EngineTest {
 protected:
  // A canvas point to view pixels of the 1024x768 frame.
  static TouchPoint at(float x, float y, int id = 0) { return {id, Vec2(x, 768 - y)}; }
  // Sends the down and the lift in separate frames with finger id 0, so a layer that receives the
  // tap logs two events. Queued touches are delivered by stepFrame, not by queueTouches.
  void tap(float x, float y) {
    director()->queueTouches(TouchPhase::Began, {at(x, y)});
    director()->stepFrame();
    director()->queueTouches(TouchPhase::Ended, {at(x, y)});
    director()->stepFrame();
  }
};

// The frame is stretched by its own factor on each axis: 638.75 * 1024 / 1280 = 511 across, and
// 163.54 * 768 / 800 = 157 up from the bottom.
TEST_F(InputTest, ViewPixelsBecomeCanvasPointsOnAStretchedFrame) {
  qvtest::resetEngine(1280, 800);
  GLView* view = director()->getOpenGLView();
  Vec2 p = view->viewToCanvas(Vec2(638.75f, 800 - 163.54f));
  EXPECT_NEAR(p.x, 511, 1e-2);
  EXPECT_NEAR(p.y, 157, 1e-2);
}

// The squeeze is about the canvas centre, x = 512, so a touch at 968 lies at 512 + (968 - 512) /
// 0.8 = 1082 in the layer. The y axis is not scaled and keeps its 55.
TEST_F(InputTest, TouchReachesASqueezedLayerInItsNodeSpace) {
  RecordingLayer* layer = makeLayer();
  layer->setScaleX(0.8f);
  scene->addChild(layer);
  tap(968, 55);
  ASSERT_EQ(layer->events, (std::vector<std::string>{"began", "ended"}));
  EXPECT_NEAR(layer->points[0].x, 1082, 1e-2);
  EXPECT_NEAR(layer->points[0].y, 55, 1e-2);
}

// The menu is a child of the recording layer and is offered touches before it. A touch the menu
// claims never reaches the layer; one it leaves alone arrives there in full.
TEST_F(InputTest, MenuClaimsTouchesOnItsItems) {
  RecordingLayer* layer = makeLayer();
  scene->addChild(layer);
  int activated = 0;
  MenuItemImage* item = pressCounter(activated);
  Menu* menu = menuAt200({item});
  layer->addChild(menu);

  director()->queueTouches(TouchPhase::Began, {at(210, 210)});
  director()->stepFrame();
  EXPECT_TRUE(item->isSelected());
  director()->queueTouches(TouchPhase::Ended, {at(210, 210)});
  director()->stepFrame();
  EXPECT_EQ(activated, 1);
  EXPECT_TRUE(layer->events.empty());

  tap(600, 600);  // off the item: the layer gets it
  EXPECT_EQ(layer->events.size(), 2u);

  // A disabled item claims nothing, so the same tap that fired before now passes through the menu
  // and adds two events to the layer's log.
  item->setEnabled(false);
  tap(210, 210);
  EXPECT_EQ(activated, 1);
  EXPECT_EQ(layer->events.size(), 4u);
}

// Leaving the item ends the press for good. Coming back before the lift does not take it up again,
// so the callback stays silent even though the finger lifts over the item.
TEST_F(InputTest, SlidingOffAnItemCancelsThePress) {
  int activated = 0;
  MenuItemImage* item = pressCounter(activated);
  Menu* menu = menuAt200({item});
  scene->addChild(menu);
  director()->queueTouches(TouchPhase::Began, {at(210, 210)});
  director()->stepFrame();
  director()->queueTouches(TouchPhase::Moved, {at(400, 400)});
  director()->stepFrame();
  EXPECT_FALSE(item->isSelected());
  // The return and the lift are queued together and handled in order within one frame.
  director()->queueTouches(TouchPhase::Moved, {at(210, 210)});
  director()->queueTouches(TouchPhase::Ended, {at(210, 210)});
  director()->stepFrame();
  EXPECT_EQ(activated, 0);
}

// Switching the menu off between the down and the lift must both stop the callback and take the
// pressed look off the item; otherwise the item would stay selected with no later touch to clear
// it.
TEST_F(InputTest, MenuSwitchedOffDuringAPressDoesNotFire) {
  int activated = 0;
  MenuItemImage* item = pressCounter(activated);
  Menu* menu = menuAt200({item});
  scene->addChild(menu);
  director()->queueTouches(TouchPhase::Began, {at(210, 210)});
  director()->stepFrame();
  menu->setTouchEnabled(false);
  director()->queueTouches(TouchPhase::Ended, {at(210, 210)});
  director()->stepFrame();
  EXPECT_EQ(activated, 0);
  EXPECT_FALSE(item->isSelected());
}

// The menu claims finger 0 on the left item. While it follows that finger it leaves finger 1
// alone, even over the right item, so that finger goes on to the layer.
TEST_F(InputTest, MenuFollowsOneFingerAtATime) {
  std::vector<int> fired;
  auto* left = MenuItemImage::create("a.png", "b.png", [&](Node*) { fired.push_back(1); });
  auto* right = MenuItemImage::create("a.png", "b.png", [&](Node*) { fired.push_back(2); });
  left->setContentSize(Size(100, 100));
  right->setContentSize(Size(100, 100));
  // Within a menu at (200, 200) this puts the right item at (500, 200), under the second finger at
  // (510, 210).
  right->setPosition(300, 0);
  Menu* menu = menuAt200({left, right});
  scene->addChild(menu);
  RecordingLayer* layer = makeLayer();
  // The negative z order puts the layer behind the menu although it is added later.
  scene->addChild(layer, -1);
  director()->queueTouches(TouchPhase::Began, {at(210, 210, 0), at(510, 210, 1)});
  // The lifts are queued before any frame has run, so a single stepFrame has to deliver both
  // phases, in the order they were queued.
  director()->queueTouches(TouchPhase::Ended, {at(210, 210, 0), at(510, 210, 1)});
  director()->stepFrame();
  EXPECT_EQ(fired, (std::vector<int>{1}));
  EXPECT_EQ(layer->events, (std::vector<std::string>{"began", "ended"}));  // the second finger went by
}

// A layer switched off in the middle of a touch gets neither an end nor a cancel. Code that keeps
// state for a finger has to clear it when it switches its touches off.
TEST_F(InputTest, SwitchedOffLayerReceivesNothingNotEvenTheEnd) {
  RecordingLayer* layer = makeLayer();
  scene->addChild(layer);
  director()->queueTouches(TouchPhase::Began, {at(10, 10)});
  director()->stepFrame();
  layer->setTouchEnabled(false);
  director()->queueTouches(TouchPhase::Ended, {at(10, 10)});
  director()->stepFrame();
  EXPECT_EQ(layer->events, (std::vector<std::string>{"began"}));
}

// Touches of the same phase from separate queueTouches calls are joined into one set per frame.
// The log therefore holds one "began" and one "moved", each with two touches, instead of four
// events.
TEST_F(InputTest, TwoFingersMovingInOneFrameArriveAsOneSet) {
  RecordingLayer* layer = makeLayer();
  scene->addChild(layer);
  director()->queueTouches(TouchPhase::Began, {at(100, 100, 0)});
  director()->queueTouches(TouchPhase::Began, {at(300, 100, 1)});
  director()->stepFrame();
  EXPECT_EQ(layer->lastSetSize, 2u);
  director()->queueTouches(TouchPhase::Moved, {at(90, 100, 0)});
  director()->queueTouches(TouchPhase::Moved, {at(310, 100, 1)});
  director()->stepFrame();
  EXPECT_EQ(layer->events, (std::vector<std::string>{"began", "moved"}));
  EXPECT_EQ(layer->lastSetSize, 2u);
}

TEST_F(InputTest, BackKeyGoesToLayersWithItEnabled) {
  RecordingLayer* on = makeLayer();
  RecordingLayer* off = makeLayer();
  off->setKeypadEnabled(false);
  scene->addChild(on);
  scene->addChild(off);
  director()->queueBackKey();
  director()->stepFrame();
  EXPECT_EQ(on->events, (std::vector<std::string>{"back"}));
  EXPECT_TRUE(off->events.empty());
}

// Both scenes are live during the fade: the new one enters on its first frame and the old one
// exits only when the fade is over. Until then neither scene's layer receives touches, and
// afterwards the new scene is the running one, not the transition.
TEST_F(InputTest, TransitionEntersNewSceneAtStartExitsOldAtEndAndIgnoresInput) {
  // Logs after the base class has done its part. `log` must be set before the scene is run, as
  // both hooks write through it unchecked.
  struct Probe : Scene {
    std::vector<std::string>* log = nullptr;
    std::string name;
    void onEnter() override {
      Scene::onEnter();
      log->push_back(name + " enter");
    }
    void onExit() override {
      Scene::onExit();
      log->push_back(name + " exit");
    }
  };
  std::vector<std::string> log;
  auto* first = new Probe();
  first->init();
  first->autorelease();
  first->log = &log;
  first->name = "first";
  director()->replaceScene(first);
  director()->stepFrame();
  RecordingLayer* firstLayer = makeLayer();
  first->addChild(firstLayer);

  auto* second = new Probe();
  second->init();
  second->autorelease();
  second->log = &log;
  second->name = "second";
  RecordingLayer* secondLayer = makeLayer();
  second->addChild(secondLayer);
  // Drops the "first enter" logged when the first scene started, so that only the transition's
  // events are compared.
  log.clear();
  director()->replaceScene(TransitionFade::create(1.0f, second));
  director()->stepFrame();
  EXPECT_EQ(log, (std::vector<std::string>{"second enter"}));
  EXPECT_TRUE(director()->isInTransition());

  tap(10, 10);
  EXPECT_TRUE(firstLayer->events.empty());
  EXPECT_TRUE(secondLayer->events.empty());

  advance(1.0);
  EXPECT_EQ(log, (std::vector<std::string>{"second enter", "first exit"}));
  EXPECT_EQ(director()->getRunningScene(), second);
  tap(10, 10);
  EXPECT_EQ(secondLayer->events.size(), 2u);
  Director::reset();  // the probes write to `log`, which ends with this test
}

// A finger goes down on one scene and its lift never reaches the new one: dropped with the fade, or lost
// by the host after the down reached the new scene. The next tap with that finger still counts.
TEST_F(InputTest, TapAfterAFingerWhoseLiftWasLostArrives) {
  struct Case {
    const char* name;
    bool fade;
    std::vector<std::string> seen;  // by the new scene's layer
  };
  // In the second case the finger still counts as down when the tap begins. Its old touch is
  // cancelled first, which is why "cancelled" comes between the two "began" entries.
  const Case cases[] = {
      {"lift during a fade", true, {"began", "ended"}},
      {"down reaches the new scene, lift lost", false, {"began", "cancelled", "began", "ended"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts with a new engine, so no finger is left down from the case before.
    qvtest::resetEngine();
    Scene* first = Scene::create();
    first->addChild(makeLayer());
    director()->runWithScene(first);
    director()->stepFrame();
    RefPtr<Scene> second(Scene::create());  // kept while frames drain the release pool
    RecordingLayer* layer = makeLayer();
    second->addChild(layer);
    director()->queueTouches(TouchPhase::Began, {at(10, 10)});
    // With the fade, a frame runs first so that the old scene takes the down, and the lift is then
    // queued while the transition ignores input. Without it, no frame runs between the down and
    // replaceScene, so the down is still queued when the scene changes and lands on the new one.
    if (c.fade) {
      director()->stepFrame();
      director()->replaceScene(TransitionFade::create(1.0f, second.get()));
      director()->stepFrame();
      director()->queueTouches(TouchPhase::Ended, {at(10, 10)});
      advance(1.0);
    } else {
      director()->replaceScene(second.get());
      director()->stepFrame();
    }
    ASSERT_EQ(director()->getRunningScene(), second);
    tap(50, 60);
    EXPECT_EQ(layer->events, c.seen);
    EXPECT_EQ(layer->points.back(), Vec2(50, 60));
  }
}

// A second down of a finger the menu still holds means that its lift never came. The menu lets the
// item go without firing, and the new down is dispatched afresh. The layer sees no "cancelled", as
// the first down was never its own.
TEST_F(InputTest, FingerDownAgainLetsGoOfItsPressWithoutFiring) {
  RecordingLayer* layer = makeLayer();
  scene->addChild(layer);
  int activated = 0;
  MenuItemImage* item = pressCounter(activated);
  layer->addChild(menuAt200({item}));
  director()->queueTouches(TouchPhase::Began, {at(210, 210)});
  director()->stepFrame();
  ASSERT_TRUE(item->isSelected());
  tap(600, 600);  // the press's lift was lost
  EXPECT_FALSE(item->isSelected());
  EXPECT_EQ(activated, 0);
  EXPECT_EQ(layer->events, (std::vector<std::string>{"began", "ended"}));
  tap(210, 210);  // the menu takes the finger again
  EXPECT_EQ(activated, 1);
}

// Two fingers lift in one frame: one on an item whose callback takes a node out of the scene, one for
// the layers, which are then found among what is left.
TEST_F(InputTest, ItemThatRemovesANodeLeavesTheOtherFingerItsLift) {
  RecordingLayer* layer = makeLayer();
  scene->addChild(layer);
  Node* doomed = Node::create();
  scene->addChild(doomed);
  // The callback clears the pointer, which keeps the test from using a removed node and shows at
  // the end that the callback ran.
  auto* item = MenuItemImage::create("a.png", "b.png", [&doomed](Node*) {
    doomed->removeFromParent();
    doomed = nullptr;
  });
  item->setContentSize(Size(100, 100));
  scene->addChild(menuAt200({item}));
  director()->queueTouches(TouchPhase::Began, {at(210, 210, 0), at(600, 600, 1)});
  director()->stepFrame();
  // Both lifts travel in one call, so the node is removed in the middle of the dispatch, before
  // the layer has been given its finger.
  director()->queueTouches(TouchPhase::Ended, {at(210, 210, 0), at(600, 600, 1)});
  director()->stepFrame();
  EXPECT_EQ(doomed, nullptr);
  EXPECT_EQ(layer->events, (std::vector<std::string>{"began", "ended"}));
}

// The hook runs inside replaceScene, before any frame, and is given the scene that will stay, not
// the transition that wraps it.
TEST_F(InputTest, SceneChangeHookSeesEveryChange) {
  std::vector<std::pair<Scene*, Scene*>> seen;
  director()->setSceneChangeHook([&](Scene* out, Scene* in) { seen.emplace_back(out, in); });
  Scene* next = Scene::create();
  director()->replaceScene(TransitionFade::create(1.0f, next));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].first, scene);
  EXPECT_EQ(seen[0].second, next);

  // Runs past the one-second fade, so that `next` is the scene going out when the push comes.
  director()->advance(1.1);
  Scene* pushed = Scene::create();
  director()->pushScene(pushed);
  director()->stepFrame();
  director()->popScene();
  director()->popScene();  // nothing left to pop: no change, no call
  const std::vector<std::pair<Scene*, Scene*>> later = {{next, pushed}, {pushed, next}};
  // Leaves out the first pair, checked above. The parentheses matter: with braces this would be a
  // vector of two iterators.
  EXPECT_EQ(std::vector(seen.begin() + 1, seen.end()), later);
}

}  // namespace
