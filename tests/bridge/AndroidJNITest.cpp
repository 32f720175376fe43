// The native callbacks from the Java side: scene scaling, ad availability, the end of a share.
#include "app/Globals.h"
#include "app/StoredKeys.h"
#include "bridge/AndroidJNI.h"
#include "bridge/demoClass.h"
#include "support/GameFixture.h"

namespace {

class AndroidJNITest : public qvtest::GameTest {
 protected:
  // The log is cleared after launch, so tests that read it see what the callback wrote and not the
  // startup lines.
  void SetUp() override {
    GameTest::SetUp();
    launch();
    qv::logcapture::clear();
  }
  static qv::Scene* scene() { return director()->getRunningScene(); }
};

TEST_F(AndroidJNITest, FullHeightOnAFullHeightSceneOnlyAnchorsAndLogs) {
  // Removed first so that has() below can tell whether the call wrote the key. The text is one
  // less than the percentage: "99" means 100, which needs no animation and no stored ratio here.
  store()->remove(kScaleRatio);
  AndroidJNI::ScaleMyView("99");
  EXPECT_EQ(ScalePixels, 100.0f);
  EXPECT_TRUE(IsScaleWithAnimation);
  EXPECT_EQ(scene()->getAnchorPoint(), qv::Vec2(0.5f, 1.0f));
  EXPECT_EQ(scene()->getNumberOfRunningActions(), 0u);
  EXPECT_FALSE(store()->has(kScaleRatio));
  EXPECT_EQ(qv::logcapture::peek(), (std::vector<std::string>{"Scale : 1.000000", "99 View Scale"}));
}

TEST_F(AndroidJNITest, NinetyPercentAnimatesFromTheTopOverHalfASecond) {
  AndroidJNI::ScaleMyView("89");
  EXPECT_EQ(ScalePixels, 90.0f);
  EXPECT_EQ(scene()->getAnchorPoint(), qv::Vec2(0.5f, 1.0f));
  EXPECT_FLOAT_EQ(store()->getFloat(kScaleRatio), 0.9f);
  // Two steps of 0.25 s make up the half second: after the first the height lies strictly between
  // 0.9 and 1, after the second it has arrived and the action is gone. The width stays at 1
  // throughout.
  advance(0.25);
  EXPECT_GT(scene()->getScaleY(), 0.9f);
  EXPECT_LT(scene()->getScaleY(), 1.0f);
  advance(0.25);
  EXPECT_FLOAT_EQ(scene()->getScaleY(), 0.9f);
  EXPECT_FLOAT_EQ(scene()->getScaleX(), 1.0f);
  EXPECT_EQ(scene()->getNumberOfRunningActions(), 0u);
  // Stored, so the next scene starts at 90 % as well.
  qv::Scene* next = qv::Scene::create();
  director()->replaceScene(next);
  EXPECT_FLOAT_EQ(next->getScaleY(), 0.9f);
}

TEST_F(AndroidJNITest, ScaleAskedForDuringASceneChangeLandsOnTheSceneThatArrives) {
  // Asked for half-way through a round fade, and between a plain change's request and its frame.
  for (const bool faded : {true, false}) {
    SCOPED_TRACE(faded ? "during a fade" : "before a pending change");
    // The first pass leaves 0.9 stored. Resetting it before the next scene is created means the
    // squeeze seen at the end comes from the call and not from the store.
    store()->setFloat(kScaleRatio, 1.0f);
    qv::Scene* arriving = qv::Scene::create();
    if (faded) {
      director()->replaceScene(qv::TransitionFade::create(1.0f, arriving));
      // Half of the one-second fade, so the call arrives while the transition is still under way.
      advance(0.5);
    } else {
      director()->replaceScene(arriving);
    }
    AndroidJNI::ScaleMyView("89");
    advance(1.0);
    ASSERT_EQ(scene(), arriving);
    EXPECT_FLOAT_EQ(arriving->getScaleY(), 0.9f);
    EXPECT_EQ(arriving->getAnchorPoint(), qv::Vec2(0.5f, 1.0f));
    EXPECT_FLOAT_EQ(store()->getFloat(kScaleRatio), 0.9f);
  }
}

// The scene stands at full height while "Scale_Ratio" holds a squeeze asked for in the same frame and not
// yet begun. Full height asked for then is kept, and stored.
TEST_F(AndroidJNITest, FullHeightClearsASqueezeTheSceneDoesNotShowYet) {
  AndroidJNI::ScaleMyView("89");
  ASSERT_EQ(scene()->getScaleY(), 1.0f);
  AndroidJNI::ScaleMyView("99");
  advance(0.6);
  EXPECT_EQ(scene()->getScaleY(), 1.0f);
  EXPECT_EQ(store()->getFloat(kScaleRatio), 1.0f);
  qv::Scene* next = qv::Scene::create();
  director()->replaceScene(next);
  EXPECT_EQ(next->getScaleY(), 1.0f);
}

// A squeeze stored while a pushed scene ran reaches the scene below it when that one comes back, as at
// any scene change; full height asked for then brings it back up, and is stored.
TEST_F(AndroidJNITest, ASqueezeStoredOnAPushedSceneReachesTheSceneBelowIt) {
  qv::Scene* below = scene();
  director()->pushScene(qv::Scene::create());
  advance(0.1);
  AndroidJNI::ScaleMyView("89");
  advance(0.6);
  director()->popScene();
  director()->stepFrame();
  ASSERT_EQ(scene(), below);
  EXPECT_FLOAT_EQ(below->getScaleY(), 0.9f);
  AndroidJNI::ScaleMyView("99");
  advance(0.6);
  EXPECT_EQ(below->getScaleY(), 1.0f);
  EXPECT_EQ(store()->getFloat(kScaleRatio), 1.0f);
}

TEST_F(AndroidJNITest, LeadingNumberCountsAndTheRestIsIgnored) {
  // The space before the number is skipped and reading stops at the "p", giving 49 and so 49 + 1 =
  // 50 percent.
  AndroidJNI::ScaleMyView(" 49px");
  EXPECT_EQ(ScalePixels, 50.0f);
  advance(0.5);
  EXPECT_FLOAT_EQ(scene()->getScaleY(), 0.5f);
  EXPECT_TRUE(logged("49 View Scale"));
}

TEST_F(AndroidJNITest, TextThatIsNoViewScaleFromZeroTo99ChangesNothing) {
  // Covers text without a leading number, negative values, 100 as the first value above the range,
  // 2147483647, where adding one would overflow a 32-bit int, and a number too large for such an
  // int. A refusal leaves the globals, scene and stored ratio alone and writes one log line.
  for (const char* text : {"", "abc", "px49", "-1", "-40", "99999999999", " - 3", "100", "2147483647"}) {
    SCOPED_TRACE(text);
    qv::logcapture::clear();
    AndroidJNI::ScaleMyView(text);
    EXPECT_EQ(ScalePixels, 100.0f);
    EXPECT_FALSE(IsScaleWithAnimation);
    EXPECT_EQ(scene()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(scene()->getScaleY(), 1.0f);
    EXPECT_FLOAT_EQ(store()->getFloat(kScaleRatio), 1.0f);
    EXPECT_EQ(qv::logcapture::peek().size(), 1u);
  }
}

TEST_F(AndroidJNITest, AdAvailableThenShownLeavesTheFlagFalseAfterTwoBoxes) {
  AndroidJNI::isAdColonyAdAvailable();
  EXPECT_TRUE(demoClass::isAdcolonyAdAvailable());
  AndroidJNI::AdColonyVideoShown();
  const std::vector<qv::MessageBoxRecord> boxes = qv::takeMessageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].message, "AdColony ad Available");
  EXPECT_EQ(boxes[0].title, "AdColony ad Available");
  EXPECT_EQ(boxes[1].message, "AdColony Video Compelte");
  EXPECT_EQ(boxes[1].title, "AdColony Video Compelte");
  // Flushed: a new process reads it.
  store()->close();
  // Reopening reads the values back from storage. has() comes first to show that the key was
  // written as false and is not simply absent.
  store()->open(dataDir().path());
  EXPECT_TRUE(store()->has(kIsAdColonyAdAvailable));
  EXPECT_FALSE(store()->getBool(kIsAdColonyAdAvailable));
}

// Calls go through the host's lookup by name instead of the C++ methods, so a renamed or
// unregistered callback fails here. An unknown name produces just the log line checked at the end.
TEST_F(AndroidJNITest, HostCallbacksReachTheNativeMethodsByName) {
  javaCallback("saveShareCallback", "");
  EXPECT_TRUE(logged("Sharing Done"));
  javaCallback("isAdColonyAdAvailable", "");
  EXPECT_TRUE(store()->getBool(kIsAdColonyAdAvailable));
  javaCallback("AdColonyVideoShown", "");
  EXPECT_FALSE(store()->getBool(kIsAdColonyAdAvailable));
  javaCallback("ScaleMyView", "79");
  EXPECT_EQ(ScalePixels, 80.0f);
  qv::logcapture::clear();
  javaCallback("noSuchCallback", "1");
  EXPECT_EQ(qv::logcapture::peek(), std::vector<std::string>{"BRIDGE: no native callback named \"noSuchCallback\""});
}

// A plain TEST, because the fixture above launches the game and so has a running scene. After the
// reset there is none, and the call must return having written a single log line.
TEST(ScaleMyViewGlobal, WithoutARunningSceneNothingHappens) {
  qv::Director::reset();
  qv::logcapture::clear();
  demoClass::ScaleMyView_Global();
  EXPECT_EQ(qv::logcapture::peek().size(), 1u);
}

}  // namespace
