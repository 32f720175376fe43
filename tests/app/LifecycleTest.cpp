// Background and foreground, and the GL surface being re-created.
#include "app/Globals.h"
#include "support/GameFixture.h"

namespace {

using qvtest::GameTest;

// Sends the game to the background and back, or takes its drawing surface away, and checks what
// happens to frames, sound and state. Going to the background pauses running effects, sets both
// volumes to 0 and stops the frames. Coming back resumes them and works out the volumes again from
// issplashscreen, music and effects, so a test sets these before the round trip. A lost surface
// touches none of this and only posts a notification.
TEST_F(GameTest, BackgroundSilencesAndStopsFrames) {
  launch();
  const unsigned id = audio()->playEffect("Other button.mp3");
  enterBackground();
  EXPECT_FALSE(director()->isAnimating());
  EXPECT_FALSE(audio()->isMusicPlaying());
  EXPECT_EQ(audio()->getEffectState(id), qv::EffectState::Paused);
  EXPECT_EQ(audio()->getMusicVolume(), 0.0f);
  EXPECT_EQ(audio()->getEffectsVolume(), 0.0f);
  // The count is taken once the game is in the background, so a single frame drawn during the
  // following second would show.
  const uint64_t frames = director()->getTotalFrames();
  advance(1);
  EXPECT_EQ(director()->getTotalFrames(), frames);
}

TEST_F(GameTest, ForegroundResumesTheEffectsTheBackgroundPaused) {
  launch();
  const unsigned looping = audio()->playEffect("Other button.mp3", true);
  const unsigned once = audio()->playEffect("Other button.mp3");
  enterBackground();
  // Without this check, a final Playing could also come from an effect that was never paused.
  ASSERT_EQ(audio()->getEffectState(looping), qv::EffectState::Paused);
  ASSERT_EQ(audio()->getEffectState(once), qv::EffectState::Paused);
  enterForeground();
  EXPECT_EQ(audio()->getEffectState(looping), qv::EffectState::Playing);
  EXPECT_EQ(audio()->getEffectState(once), qv::EffectState::Playing);
}

TEST_F(GameTest, MusicStaysSilentOnTheSplashAfterComingBack) {
  launch();
  enterBackground();
  enterForeground();
  EXPECT_TRUE(director()->isAnimating());
  EXPECT_TRUE(audio()->isMusicPlaying());
  // The music does run again, but the splash has not been left, so its volume stays 0. The effects
  // depend on their own switch alone.
  EXPECT_EQ(audio()->getMusicVolume(), 0.0f);
  EXPECT_EQ(audio()->getEffectsVolume(), 1.0f);
}

struct ForegroundCase {
  int splashLeft, music, effects;
  float musicVolume, effectsVolume;
};

TEST_F(GameTest, ForegroundRestoresWhatTheSwitchesAllow) {
  // Music is heard only when the splash has been left and its switch is on: the last row has music
  // 1 but splashLeft 0, and so expects 0.
  const ForegroundCase cases[] = {
      {1, 1, 1, 1.0f, 1.0f},
      {1, 0, 1, 0.0f, 1.0f},
      {1, 1, 0, 1.0f, 0.0f},
      {0, 1, 0, 0.0f, 0.0f},
  };
  for (const ForegroundCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.splashLeft << c.music << c.effects);
    newProcess();
    launch();
    issplashscreen = c.splashLeft;
    music = c.music;
    effects = c.effects;
    enterBackground();
    enterForeground();
    EXPECT_EQ(audio()->getMusicVolume(), c.musicVolume);
    EXPECT_EQ(audio()->getEffectsVolume(), c.effectsVolume);
  }
}

TEST_F(GameTest, RecreatedSurfaceOnlyAnnouncesTheForeground) {
  launch(1280, 800);
  int announced = 0;
  qv::NotificationCenter::getInstance()->addObserver(this, "event_come_to_foreground", [&](qv::Ref* object) {
    EXPECT_EQ(object, nullptr);
    ++announced;
  });
  qv::Scene* scene = director()->getRunningScene();
  qv::Node* layer = scene->getChildren().front();
  // These differ from the initial 0 and 10, so a restart of the game state would be noticed.
  which_level = 3;
  LanguageID = 29;
  // The launch's own sounds and Java calls are thrown away, leaving the checks below with only
  // what the lost surface caused.
  audio()->takePlayed();
  qv::jni::takeCalls();

  surfaceLost();
  director()->stepFrame();

  EXPECT_EQ(announced, 1);
  EXPECT_EQ(director()->getRunningScene(), scene);
  EXPECT_EQ(scene->getChildren().front(), layer);
  EXPECT_EQ(which_level, 3);
  EXPECT_EQ(LanguageID, 29);
  EXPECT_EQ(director()->getOpenGLView()->getFrameSize(), qv::Size(1280, 800));
  EXPECT_TRUE(audio()->takePlayed().empty());
  EXPECT_TRUE(qv::jni::takeCalls().empty());
  // The observer refers to the local counter, so it has to be removed before the function returns.
  qv::NotificationCenter::getInstance()->removeAllObservers(this);
}

}  // namespace
