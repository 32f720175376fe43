#include "engine/skeleton/AnimationState.h"

#include <gtest/gtest.h>

#include "tests/engine/skeleton/TestSkeleton.h"

namespace qv {
namespace {

// Durations in the test skeleton: Idle 1 s, Idle_EB 0.8 s, tap_wave 0.5 s, Tap_jump 2 s.
class AnimationStateTest : public test::PoolTest {
 protected:
  void SetUp() override {
    data = test::loadTestman();
    ASSERT_TRUE(data);
    skeleton = std::make_unique<Skeleton>(data.get());
    state = std::make_unique<AnimationState>(data.get());
  }
  // Plays `seconds` in frames of 1/60 s, posing the skeleton each frame.
  void play(float seconds) {
    for (int i = 0, n = int(seconds * 60 + 0.5f); i < n; ++i) {
      state->update(1 / 60.f);
      state->apply(*skeleton);
    }
  }
  std::string current(int track = 0) const {
    const TrackEntry* e = state->getCurrent(track);
    return e ? e->name() : "(none)";
  }

  RefPtr<SkeletonData> data;
  std::unique_ptr<Skeleton> skeleton;
  std::unique_ptr<AnimationState> state;
};

TEST_F(AnimationStateTest, SetPlaysAtOnceAndReplacesTheTrack) {
  ASSERT_NE(state->setAnimation(0, "Idle", true), nullptr);
  play(0.5f);
  EXPECT_EQ(current(), "Idle");
  EXPECT_NEAR(state->getCurrent(0)->time(), 0.5f, 1e-4);
  ASSERT_NE(state->setAnimation(0, "tap_wave", false), nullptr);
  EXPECT_EQ(current(), "tap_wave");
  EXPECT_EQ(state->getCurrent(0)->time(), 0);
}

TEST_F(AnimationStateTest, AddQueuesAfterTheCurrentRun) {
  struct Case {
    const char* first;
    bool firstLoops;
    float playedBeforeAdd;
    float delay;
    float startsAt;  // seconds after the add
  } cases[] = {
      {"tap_wave", false, 0, 0, 0.5f},     // after the 0.5 s run
      {"tap_wave", false, 0.2f, 0, 0.3f},  // the rest of the run
      {"tap_wave", false, 2, 0, 0},        // already over: next frame
      {"Idle", true, 1.5f, 0, 0.5f},       // a loop finishes the lap it is in
      {"Idle", true, 0, -0.25f, 0.75f},    // a negative delay starts it earlier
      {"Idle", true, 0.1f, 0.5f, 0.4f},    // a positive delay counts from the first's start
  };
  for (const Case& c : cases) {
    SetUp();
    state->setAnimation(0, c.first, c.firstLoops);
    play(c.playedBeforeAdd);
    ASSERT_NE(state->addAnimation(0, "Tap_jump", false, c.delay), nullptr);
    EXPECT_EQ(current(), c.first);
    const float frame = 1 / 60.f;
    if (c.startsAt >= frame) {
      play(c.startsAt - frame);
      EXPECT_EQ(current(), c.first) << c.first << " +" << c.playedBeforeAdd << " delay " << c.delay;
    }
    play(c.startsAt > 0 ? 2 * frame : frame);
    EXPECT_EQ(current(), "Tap_jump") << c.first << " +" << c.playedBeforeAdd << " delay " << c.delay;
    EXPECT_LE(state->getCurrent(0)->time(), 2 * frame);
  }
}

TEST_F(AnimationStateTest, QueuedEntriesFollowEachOtherAndSetDropsTheQueue) {
  state->setAnimation(0, "tap_wave", false);
  state->addAnimation(0, "Idle_EB", false);
  state->addAnimation(0, "Idle", true);
  play(0.6f);
  EXPECT_EQ(current(), "Idle_EB");
  EXPECT_NEAR(state->getCurrent(0)->time(), 0.1f, 1e-4);  // keeps the time past the switch
  play(0.8f);
  EXPECT_EQ(current(), "Idle");
  play(5);
  EXPECT_EQ(current(), "Idle");  // a looping entry stays

  state->setAnimation(0, "tap_wave", false);
  state->addAnimation(0, "Idle_EB", false);
  state->setAnimation(0, "Tap_jump", false);
  play(3);
  EXPECT_EQ(current(), "Tap_jump");  // finished, holding its last pose
  EXPECT_TRUE(state->getCurrent(0)->isComplete());
}

TEST_F(AnimationStateTest, AddOnAnEmptyTrackWaitsForItsDelay) {
  ASSERT_NE(state->addAnimation(1, "Idle", true, 0.5f), nullptr);
  EXPECT_EQ(current(0), "(none)");
  play(0.25f);
  EXPECT_EQ(current(1), "Idle");
  EXPECT_FLOAT_EQ(skeleton->findBone("hip")->pose.rotation, 90);  // not yet posing
  play(0.5f);
  EXPECT_NEAR(skeleton->findBone("hip")->pose.rotation, 90 + 90 * 0.25f, 1e-2);
}

TEST_F(AnimationStateTest, HigherTracksOverrideLowerOnes) {
  state->setAnimation(0, "Idle", true);      // keys the hip's rotation and the arm's scale
  state->setAnimation(1, "tap_wave", true);  // keys the arm's rotation
  play(0.25f);
  EXPECT_NEAR(skeleton->findBone("hip")->pose.rotation, 90 + 22.5f, 1e-2);
  EXPECT_NEAR(skeleton->findBone("arm")->pose.rotation, -90 + 30, 1e-2);
  state->setAnimation(2, "curvy", true);  // keys both rotations
  play(0.25f);
  const float eased = skeleton->findBone("hip")->pose.rotation - 90;
  EXPECT_GT(eased, 0);
  EXPECT_LT(eased, 25);                                                      // curvy's quarter, not Idle's 45
  EXPECT_NEAR(skeleton->findBone("arm")->pose.rotation, -90 + eased, 1e-2);  // curvy over tap_wave
  EXPECT_NEAR(skeleton->findBone("arm")->pose.scaleX, 2 * 1.5f, 1e-2);       // still Idle's
}

TEST_F(AnimationStateTest, SwitchingPutsWhatTheOldAnimationKeyedBackToSetup) {
  state->setAnimation(0, "Idle", true);
  play(0.5f);
  EXPECT_NEAR(skeleton->findBone("hip")->pose.rotation, 135, 1e-2);
  state->setAnimation(0, "Idle_EB", true);
  play(1 / 60.f);
  EXPECT_FLOAT_EQ(skeleton->findBone("hip")->pose.rotation, 90);
  EXPECT_FLOAT_EQ(skeleton->findBone("head")->pose.x, 0);

  state->clearTrack(0);
  play(1 / 60.f);
  EXPECT_EQ(current(), "(none)");
  EXPECT_NEAR(skeleton->findSlot("hand")->color.a, 128 / 255.f, 1e-6);  // colour keys undone too
}

TEST_F(AnimationStateTest, TimeScaleSpeedsEveryTrack) {
  state->setTimeScale(2);
  state->setAnimation(0, "tap_wave", false);
  state->addAnimation(0, "Idle", true);
  state->setAnimation(3, "Tap_jump", false);
  play(0.3f);
  EXPECT_EQ(current(), "Idle");
  EXPECT_NEAR(state->getCurrent(0)->time(), 0.1f, 1e-4);
  EXPECT_NEAR(state->getCurrent(3)->time(), 0.6f, 1e-4);
}

TEST_F(AnimationStateTest, UnknownNamesAndTracksChangeNothing) {
  state->setAnimation(0, "Idle", true);
  logcapture::clear();
  EXPECT_EQ(state->setAnimation(0, "dance", true), nullptr);
  EXPECT_TRUE(test::logContains("SKELETON: animation not found: dance"));
  EXPECT_EQ(state->addAnimation(0, "dance", true), nullptr);
  EXPECT_EQ(state->setAnimation(-1, "Idle", true), nullptr);
  EXPECT_EQ(current(), "Idle");
  EXPECT_EQ(state->getCurrent(7), nullptr);
  EXPECT_EQ(state->getCurrent(-1), nullptr);
}

}  // namespace
}  // namespace qv
