// The sound action: the sound starts with the action and is cut off when the action stops.
#include <gtest/gtest.h>

#include "ToolkitFixture.h"
#include "toolkit/SoundAction.h"

using namespace qv;

namespace {

// An 8 s sound, longer than the action it plays in.
constexpr const char* kLongSound = "main screen.mp3";

class SoundActionTest : public qvtest::ToolkitTest {
 protected:
  // Held here so the test can ask for the effect id after the sequence has let the action go.
  RefPtr<SoundAction> runDelayedSound() {
    SoundAction* sound = SoundAction::create(kLongSound, 4);
    layer->runAction(Sequence::create(DelayTime::create(0.5f), sound));
    return sound;
  }
  EffectState state(const RefPtr<SoundAction>& sound) { return audio()->getEffectState(sound->getID()); }
};

TEST_F(SoundActionTest, SoundStartsAfterTheDelayAndIsCutOffWhenTheActionsTimeIsUp) {
  RefPtr<SoundAction> sound = runDelayedSound();
  EXPECT_EQ(sound->getID(), 0u);
  advance(0.5 - kFrame);
  EXPECT_TRUE(audio()->liveEffects().empty());
  advance(kFrame);
  ASSERT_NE(sound->getID(), 0u);
  ASSERT_EQ(audio()->liveEffects().size(), 1u);
  EXPECT_EQ(audio()->liveEffects()[0].file, kLongSound);
  EXPECT_FALSE(audio()->liveEffects()[0].loop);
  advance(4.0 - kFrame);
  EXPECT_EQ(state(sound), EffectState::Playing);
  advance(kFrame);
  EXPECT_EQ(state(sound), EffectState::Stopped);
  EXPECT_EQ(layer->getNumberOfRunningActions(), 0u);
}

TEST_F(SoundActionTest, StoppingTheNodesActionsSilencesItAtOnce) {
  RefPtr<SoundAction> sound = runDelayedSound();
  advance(2.0);
  ASSERT_EQ(state(sound), EffectState::Playing);
  layer->stopAllActions();
  EXPECT_EQ(state(sound), EffectState::Stopped);
  EXPECT_TRUE(audio()->liveEffects().empty());
}

TEST_F(SoundActionTest, CopiesAndReversesKeepTheFileAndLength) {
  SoundAction* sound = SoundAction::create(kLongSound, 3.1f);
  for (SoundAction* copy : {sound->clone(), sound->reverse()}) {
    EXPECT_NE(copy, sound);
    EXPECT_EQ(copy->getFileName(), kLongSound);
    EXPECT_FLOAT_EQ(copy->getDuration(), 3.1f);
  }
}

TEST_F(SoundActionTest, IntroductionLocksTouchUntilTheVoiceEnds) {
  layer->setTouchEnabled(false);
  layer->runAction(Sequence::create(DelayTime::create(1.5f), SoundAction::create(kLongSound, 3.1f),
                                    CallFunc::create([this] { layer->setTouchEnabled(true); })));
  advance(4.6 - kFrame);
  EXPECT_FALSE(layer->isTouchEnabled());
  EXPECT_EQ(audio()->liveEffects().size(), 1u);
  advance(kFrame);
  EXPECT_TRUE(layer->isTouchEnabled());
  EXPECT_TRUE(audio()->liveEffects().empty());
}

}  // namespace
