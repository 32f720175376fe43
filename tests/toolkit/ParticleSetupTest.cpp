// Celebration bursts: one pending burst per layer, the two modes, the silent pair, and the particle
// placement helper.
#include <gtest/gtest.h>

#include "ToolkitFixture.h"
#include "toolkit/NodeBuilders.h"
#include "toolkit/ParticleSetup.h"

using namespace qv;

namespace {

// Requests celebration bursts and follows them from the pending request to the particle system
// that appears as a child. A request only notes its mode, point and delay; the system and its
// sound come on a later frame, so each test advances the clock before it looks. The audio engine's
// record of played files shows which sound went with which burst. Since takePlayed() empties that
// record, every check sees just the sounds since the one before.
class ParticleSetupTest : public qvtest::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    setCanvas(1280, 800);  // POSX 1.25, POSY 800/768
    // Level 3 mutes the tool burst, so the tests start from a level where it is heard.
    which_level = 1;
    bursts = ParticleSetup::create();
    layer->addChild(bursts, 100);
    // Drops whatever was recorded during set-up, so the tests start with an empty list.
    audio()->takePlayed();
  }
  // Gives null if the child is not a particle system. The index follows the order in which the
  // bursts were added.
  ParticleSystem* system(size_t i) const { return dynamic_cast<ParticleSystem*>(bursts->getChildren().at(i)); }
  static constexpr float kPosX = 1.25f, kPosY = 800.f / 768.f;
  ParticleSetup* bursts = nullptr;
};

TEST_F(ParticleSetupTest, ToolBurstShowsOnTheNextFrameAtItsPointWithItsSound) {
  // A delay of 0 still waits for the next frame, so right after the call there is neither a child
  // nor a sound.
  bursts->ResetParticle(false, Vec2(300, 200), 0);
  EXPECT_EQ(bursts->getChildrenCount(), 0u);
  EXPECT_TRUE(audio()->takePlayed().empty());
  advance(kFrame);
  ASSERT_EQ(bursts->getChildrenCount(), 1u);
  ParticleSystem* burst = system(0);
  ASSERT_NE(burst, nullptr);
  // The particle limit tells which definition was loaded: 60 for the tool burst, 300 for the
  // full-screen one.
  EXPECT_EQ(burst->getDefinition().maxParticles, 60);  // "toolComplete.plist"
  EXPECT_EQ(burst->getPosition(), Vec2(300, 200));
  EXPECT_EQ(burst->getLocalZOrder(), 10000000);
  EXPECT_FLOAT_EQ(burst->getScaleX(), kPosX);
  EXPECT_FLOAT_EQ(burst->getScaleY(), kPosY);
  EXPECT_TRUE(burst->isActive());
  EXPECT_EQ(audio()->takePlayed(), std::vector<std::string>{"particle 1.mp3"});
}

TEST_F(ParticleSetupTest, ToolBurstIsSilentOnlyInTheDressUpLevel) {
  for (int level : {1, 2, 3, 4}) {
    which_level = level;
    bursts->ResetParticle(false, Vec2(10, 10), 0.1f);
    advance(0.1);
    const auto played = audio()->takePlayed();
    if (level == 3)
      EXPECT_TRUE(played.empty()) << level;
    else
      EXPECT_EQ(played, std::vector<std::string>{"particle 1.mp3"}) << level;
  }
  // One burst per level, the silent one included: level 3 drops the sound, not the particles.
  EXPECT_EQ(bursts->getChildrenCount(), 4u);
}

TEST_F(ParticleSetupTest, LevelCompleteBurstFillsTheScreenCentreWhateverPointWasPassed) {
  bursts->ResetParticle(true, Vec2(5, 5), 0.5f);
  advance(0.5 - kFrame);
  EXPECT_EQ(bursts->getChildrenCount(), 0u);
  advance(kFrame);
  ASSERT_EQ(bursts->getChildrenCount(), 1u);
  // The design centre (512, 384) times the layout scales gives (640, 400); the (5, 5) passed in is
  // ignored.
  EXPECT_EQ(system(0)->getPosition(), Vec2(kPosX * 512, kPosY * 384));
  EXPECT_EQ(system(0)->getLocalZOrder(), 10000000);
  EXPECT_EQ(system(0)->getDefinition().maxParticles, 300);
  EXPECT_EQ(audio()->takePlayed(), std::vector<std::string>{"SFX_fullScreen_Sparcle.mp3"});
}

TEST_F(ParticleSetupTest, ASecondRequestKeepsTheFirstFiringTimeAndTakesTheLatestModeAndPoint) {
  bursts->ResetParticle(true, Vec2(100, 100), 0.1f);
  advance(0.05);
  // Comes 0.05 s into the first wait. If it restarted the timer, the burst would come at 0.15 s
  // instead of 0.1 s.
  bursts->ResetParticle(false, Vec2(700, 500), 0.1f);
  advance(0.05 - kFrame);
  EXPECT_EQ(bursts->getChildrenCount(), 0u);
  advance(kFrame);  // 0.1 s after the first request
  ASSERT_EQ(bursts->getChildrenCount(), 1u);
  EXPECT_EQ(system(0)->getPosition(), Vec2(700, 500));
  EXPECT_EQ(audio()->takePlayed(), std::vector<std::string>{"particle 1.mp3"});
  // The extra second shows that the second request left no burst of its own behind.
  advance(1.0);
  EXPECT_EQ(bursts->getChildrenCount(), 1u);
}

TEST_F(ParticleSetupTest, FinishedSystemsStayChildrenInTheOrderTheyCame) {
  const Vec2 points[] = {{100, 100}, {200, 200}, {300, 300}};
  for (Vec2 p : points) {
    bursts->ResetParticle(false, p, 0);
    advance(2.0);  // long after the tool burst's emission has ended
  }
  ASSERT_EQ(bursts->getChildrenCount(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(system(i)->getPosition(), points[i]);
    // Ended systems are not removed, so a layer that is reused gathers one child per burst.
    EXPECT_FALSE(system(i)->isActive());
  }
}

TEST_F(ParticleSetupTest, SilentPairPlaysNothingAndSitsLower) {
  // The silent variant takes the same arguments but uses lower z-orders: 10000 for the tool burst
  // and 100000 for the full-screen one, against 10000000 for both modes of ResetParticle.
  bursts->ResetParticle1(false, Vec2(40, 50), 0);
  advance(kFrame);
  ASSERT_EQ(bursts->getChildrenCount(), 1u);
  EXPECT_EQ(system(0)->getLocalZOrder(), 10000);
  EXPECT_EQ(system(0)->getPosition(), Vec2(40, 50));
  EXPECT_TRUE(audio()->takePlayed().empty());

  // Gives the full-screen variant something to cut off: it stops this effect when it fires, one
  // frame later.
  const unsigned voice = audio()->playEffect("main screen.mp3");
  bursts->ResetParticle1(true, Vec2(40, 50), 0);
  advance(kFrame);
  EXPECT_EQ(audio()->getEffectState(voice), EffectState::Stopped);
  ASSERT_EQ(bursts->getChildrenCount(), 2u);
  EXPECT_EQ(system(1)->getLocalZOrder(), 100000);
  EXPECT_EQ(system(1)->getPosition(), Vec2(kPosX * 512, kPosY * 384));
  // The one entry is the sound started by the test itself, so the burst added none.
  EXPECT_EQ(audio()->takePlayed(), std::vector<std::string>{"main screen.mp3"});
}

TEST_F(ParticleSetupTest, ABurstWithoutItsDefinitionPlaysItsSoundAndAddsNothing) {
  const std::vector<std::string> roots = files::assetRoots();
  qvtest::TempDir empty;
  // With an empty asset root the particle definition cannot be found when the burst fires.
  files::setAssetRoots({empty.path()});
  bursts->ResetParticle(false, Vec2(1, 1), 0);
  advance(kFrame);
  // The roots are shared state and must be put back before the next request, which needs the real
  // definition.
  files::setAssetRoots(roots);
  EXPECT_EQ(bursts->getChildrenCount(), 0u);
  EXPECT_EQ(audio()->takePlayed(), std::vector<std::string>{"particle 1.mp3"});
  bursts->ResetParticle(false, Vec2(1, 1), 0);
  advance(kFrame);
  // The failed burst does not stay pending, so a new request goes through as usual.
  EXPECT_EQ(bursts->getChildrenCount(), 1u);
}

TEST_F(ParticleSetupTest, AddParticleStoppedAtOnceRemovesItselfAtItsFirstUpdate) {
  ParticleSystem* quiet = AddParticle(layer, "steamParticle.plist", Vec2(30, 40), true, true);
  ASSERT_NE(quiet, nullptr);
  // Keeps the system alive after it leaves the layer; without it the reads below could touch a
  // freed object.
  RefPtr<ParticleSystem> held(quiet);
  EXPECT_EQ(quiet->getParent(), layer);
  EXPECT_EQ(quiet->getPosition(), Vec2(30, 40));
  EXPECT_FALSE(quiet->isActive());
  advance(kFrame);
  EXPECT_EQ(quiet->getParent(), nullptr);
  EXPECT_EQ(quiet->getParticleCount(), 0u);

  ParticleSystem* steam = AddParticle(layer, "steamParticle.plist", Vec2(1, 2), false, false);
  ASSERT_NE(steam, nullptr);
  EXPECT_EQ(steam->getLocalZOrder(), 0);
  // With both flags off the system keeps emitting and stays on the layer.
  advance(1.0);
  EXPECT_EQ(steam->getParent(), layer);
  EXPECT_GT(steam->getParticleCount(), 0u);
  EXPECT_EQ(AddParticle(layer, "Missing.plist", Vec2(), false, false), nullptr);
}

}  // namespace
