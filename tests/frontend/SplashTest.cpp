// The splash screen: its play button, taps elsewhere, the Back key and the ad-layout scaling.
#include "app/Globals.h"
#include "bridge/AndroidJNI.h"
#include "bridge/JavaClasses.h"
#include "frontend/SplashActivity.h"
#include "support/GameFixture.h"

namespace {

class SplashTest : public qvtest::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    launch();
    // Starting up plays sounds and writes log lines. Both records are emptied, so the tests can
    // compare complete lists.
    audio()->takePlayed();
    qv::logcapture::clear();
  }
  // Gives null once another layer is running, so tests that leave the splash ask
  // runningLayerClass() instead.
  SplashActivity* splash() const {
    return dynamic_cast<SplashActivity*>(director()->getRunningScene()->getChildren().front());
  }
  // The layer is unscaled at launch, so this node position is also the screen position. The same
  // numbers appear in the log lines the tests expect.
  static constexpr qv::Vec2 kPlay{538, 203};
};

TEST_F(SplashTest, PlayButtonLeavesForTheTitleScreen) {
  tap(kPlay);
  EXPECT_EQ(issplashscreen, 1);
  EXPECT_EQ(audio()->takePlayed(), std::vector<std::string>{"Other button.mp3"});
  EXPECT_TRUE(logged("method called"));
  EXPECT_TRUE(logged("ccp(POSX*538,POSY*203)"));
  director()->stepFrame();
  EXPECT_EQ(runningLayerClass(), "Main_Screen");
}

TEST_F(SplashTest, EdgeOfThePlayButtonCountsAndJustOutsideDoesNot) {
  const qv::Rect box = splash()->getChildByName("play")->getBoundingBox();
  // The miss has to come first: a hit sets issplashscreen to 1 and leaves the screen, after which
  // a miss could no longer be told apart.
  tap({box.maxX() + 1, box.midY()});
  EXPECT_EQ(issplashscreen, 0);
  tap({box.maxX() - 1, box.midY()});
  EXPECT_EQ(issplashscreen, 1);
}

TEST_F(SplashTest, TapElsewhereOnlyLogsItsPosition) {
  tap({100, 700});
  EXPECT_EQ(issplashscreen, 0);
  EXPECT_TRUE(splash()->isTouchEnabled());
  EXPECT_EQ(qv::logcapture::peek(), std::vector<std::string>{"ccp(POSX*100,POSY*700)"});
  EXPECT_TRUE(audio()->takePlayed().empty());
  // Leaves time for a delayed change of screen to show itself.
  advance(1);
  EXPECT_EQ(runningLayerClass(), "SplashActivity");
}

TEST_F(SplashTest, CancelledTouchOnPlayIsNoTap) {
  touch(qv::TouchPhase::Began, kPlay);
  director()->stepFrame();
  touch(qv::TouchPhase::Cancelled, kPlay);
  director()->stepFrame();
  EXPECT_EQ(issplashscreen, 0);
  EXPECT_TRUE(splash()->isTouchEnabled());
  EXPECT_TRUE(audio()->takePlayed().empty());
  advance(1);
  EXPECT_EQ(runningLayerClass(), "SplashActivity");
}

TEST_F(SplashTest, TouchesAreReadInTheLayersOwnSpace) {
  // The Java side squeezes the scene to 90 % of its height, hanging from its top edge.
  AndroidJNI::ScaleMyView("89");
  // The squeeze is animated, so the button's drawn position is settled only after this wait.
  advance(0.5);
  qv::Node* play = splash()->getChildByName("play");
  const qv::Vec2 drawnAt = splash()->convertToWorldSpace(play->getPosition());
  // Measured from the top edge: 768 - 565 * 0.9 = 259.5. The tap goes there, yet the log must
  // still say 203, the height in the layer's own space.
  ASSERT_NEAR(drawnAt.y, 768 - (768 - 203) * 0.9f, 0.01f);
  qv::logcapture::clear();
  tap(drawnAt);
  EXPECT_EQ(issplashscreen, 1);
  EXPECT_TRUE(logged("ccp(POSX*538,POSY*203)"));
}

TEST_F(SplashTest, TwoFastTapsOnPlayLeaveOnce) {
  // Both taps within one frame, then another before the title screen has arrived.
  for (int i = 0; i < 2; ++i) {
    touch(qv::TouchPhase::Began, kPlay);
    touch(qv::TouchPhase::Ended, kPlay);
  }
  director()->stepFrame();
  tap(kPlay);
  EXPECT_EQ(logCount("method called"), 1);
  EXPECT_EQ(audio()->takePlayed().size(), 1u);
  EXPECT_EQ(runningLayerClass(), "Main_Screen");
}

TEST_F(SplashTest, BackKeyAsksTheJavaSide) {
  qv::jni::takeCalls();
  // The registered method hands back an empty result. The count of one call below shows that the
  // splash then asks nothing further of the Java side.
  qv::jni::registerHostMethod(kMainActivityClass, "getInstance", kMainActivityObjectSignature,
                              [](const qv::jni::Call&) { return qv::jni::Result{}; });
  director()->queueBackKey();
  director()->stepFrame();
  const std::vector<qv::jni::Call> calls = qv::jni::takeCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].methodName, "getInstance");
  EXPECT_EQ(runningLayerClass(), "SplashActivity");
}

TEST_F(SplashTest, AdLayoutScalingRunsOnlyWhenTheJavaSideAskedForIt) {
  // Without IsScaleWithAnimation set, the call must start no action at all.
  splash()->ScaleMyViewBottomAds();
  EXPECT_EQ(splash()->getNumberOfRunningActions(), 0u);

  struct Case {
    void (SplashActivity::*scale)();
    // An anchor of 1 keeps the top edge in place and frees room at the bottom; 0 does the reverse.
    float anchorY;
    float pixels, scaleY;
  };
  const Case cases[] = {
      // The whole percent counts, not its sign or fraction.
      {&SplashActivity::ScaleMyViewBottomAds, 1.0f, -80.6f, 0.8f},
      {&SplashActivity::ScaleMyViewTopAds, 0.0f, -80.6f, 0.8f},
      // The most ScaleMyView can leave ("2147483647"), beyond any int.
      {&SplashActivity::ScaleMyViewBottomAds, 1.0f, 2147483648.0f, 21474836.48f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.anchorY << " " << c.pixels);
    // The cases share one splash, so each starts from full size. The flag is set again too, as
    // every scaling call clears it.
    splash()->setScale(1.0f);
    IsScaleWithAnimation = true;
    ScalePixels = c.pixels;
    (splash()->*c.scale)();
    EXPECT_FALSE(IsScaleWithAnimation);
    EXPECT_EQ(splash()->getAnchorPoint(), qv::Vec2(0.5f, c.anchorY));
    advance(0.5);
    EXPECT_FLOAT_EQ(splash()->getScaleX(), 1.0f);
    // The scale is the whole percent over 100: -80.6 counts as 80 and gives 0.8, and 2147483648
    // gives 21474836.48, so the value must not pass through an int.
    EXPECT_FLOAT_EQ(splash()->getScaleY(), c.scaleY);
  }
}

}  // namespace
