// Skeleton builders, helpers and the animation actions, on the pack's character.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "ToolkitFixture.h"
#include "toolkit/SkeletonActions.h"
#include "toolkit/SkeletonHelpers.h"

using namespace qv;

namespace {

// Exercises the skeleton helpers and the two animation actions on one character built in SetUp.
// The direct helpers take effect at once and are checked on slots, tracks and log lines. The
// actions are run by the layer and change the character's tracks only when their turn comes, so
// those tests advance the clock in between. Many checks count or search log lines, which is why
// the log is emptied after set-up and between steps.
class SkeletonHelpersTest : public qvtest::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    girl = createSkeletonAnimation(layer, "Police_Girl.json", "Police_Girl.atlas", 0.5f, Vec2(156, -10), 7);
    // A fatal failure in SetUp makes the framework skip the test body, so the tests can use the
    // pointer without checking it.
    ASSERT_NE(girl, nullptr);
    logcapture::take();
  }
  // Matches whole lines, not parts of them.
  static bool logged(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  SkeletonAnimation* girl = nullptr;
};

TEST_F(SkeletonHelpersTest, BuiltSkeletonIdlesInALoopWhereItWasPut) {
  EXPECT_EQ(girl->getParent(), layer);
  EXPECT_EQ(girl->getLocalZOrder(), 7);
  EXPECT_EQ(girl->getPosition(), Vec2(156, -10));
  EXPECT_FLOAT_EQ(girl->getScaleX(), 0.5f);
  EXPECT_FLOAT_EQ(girl->getScaleY(), 0.5f);
  EXPECT_FLOAT_EQ(girl->getTimeScale(), 1.0f);
  ASSERT_NE(girl->getCurrent(0), nullptr);
  // The builder starts this animation itself; the test has not set one.
  EXPECT_EQ(girl->getCurrent(0)->name(), "Idle");
  EXPECT_TRUE(girl->getCurrent(0)->loop());
  EXPECT_TRUE(CompareRunningAnimation(girl, "Idle"));
  EXPECT_FALSE(CompareRunningAnimation(girl, "Tap_Wave"));

  // Shares the skeleton data but keeps its own animation state, and takes any node as its parent.
  SkeletonAnimation* twin = createSkeletonAnimationWithData(scene, girl->getSkeletonData(), 2, Vec2(1, 2), -1);
  ASSERT_NE(twin, nullptr);
  EXPECT_EQ(twin->getSkeletonData(), girl->getSkeletonData());
  EXPECT_EQ(twin->getParent(), scene);
  EXPECT_TRUE(CompareRunningAnimation(twin, "Idle"));
}

TEST_F(SkeletonHelpersTest, SlotsHideAndShowByNameAndByPartOfTheName) {
  HideSlot(girl, "mouth");
  // Hiding works through the slot's alpha: 0 hides and 1 shows.
  EXPECT_EQ(girl->findSlot("mouth")->color.a, 0);
  ShowSlot(girl, "mouth");
  EXPECT_EQ(girl->findSlot("mouth")->color.a, 1);
  // An unknown name is logged and otherwise ignored.
  HideSlot(girl, "no such slot");
  EXPECT_FALSE(logcapture::take().empty());

  HideSlotSubStr(girl, "eye");
  // Goes through every slot, so a match that is too wide fails as well as one that is too narrow.
  for (const Slot& slot : girl->getSlots())
    EXPECT_EQ(slot.color.a, slot.name().find("eye") != std::string::npos ? 0 : 1) << slot.name();
  auto lines = logcapture::take();
  EXPECT_TRUE(logged(lines, "Slot shadow"));
  EXPECT_TRUE(logged(lines, "Str eye"));
  const int eyeLeft = girl->getSkeletonData()->findSlot("eye_left");
  EXPECT_TRUE(logged(lines, "Hidden " + std::to_string(eyeLeft)));
  // The search text is logged once per slot, matching or not, so "Slot shadow" appears too. The
  // "Hidden" line with the slot's index is checked on a slot that matches.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Str eye"), long(girl->getSlots().size()));

  ShowSlotSubStr(girl, "eye_");
  EXPECT_EQ(girl->findSlot("eye_left")->color.a, 1);
  EXPECT_EQ(girl->findSlot("eye_brows")->color.a, 1);
  EXPECT_TRUE(logged(logcapture::take(), "show " + std::to_string(eyeLeft)));
}

TEST_F(SkeletonHelpersTest, DurationsAndRandomTapAnimations) {
  EXPECT_FLOAT_EQ(GetAnimationDuration(girl, "Tap_Wave"), 1.2f);
  EXPECT_EQ(GetAnimationDuration(girl, "Dance"), 0);

  std::vector<std::string> taps;  // in the skeleton's own order
  for (const SkeletalAnimation& animation : girl->getAnimations())
    if (animation.name() != "Idle" && animation.name() != "Idle_EB") taps.push_back(animation.name());
  ASSERT_EQ(taps.size(), 3u);
  seedRandom(3);
  std::set<std::string> picked;
  for (int i = 0; i < 60; ++i) {
    const std::string name = GetRandomTapAnimation(girl);
    picked.insert(name);
    ASSERT_LT(girl->getTag(), 3);
    EXPECT_EQ(taps[size_t(girl->getTag())], name);
  }
  EXPECT_EQ(picked, (std::set<std::string>{"Tap_Wave", "tap_1", "tap_giggle"}));

  RefPtr<SkeletonData> plain(
      SkeletonData::createFromJson(R"({"bones":[{"name":"root"}],"slots":[],"animations":{"Idle":{}}})",
                                   girl->getSkeletonData()->atlas(), 1, "plain"));
  ASSERT_TRUE(plain);
  SkeletonAnimation* calm = createSkeletonAnimationWithData(layer, plain.get(), 1, Vec2(), 0);
  EXPECT_EQ(GetRandomTapAnimation(calm), "NOTFOUND");
}

TEST_F(SkeletonHelpersTest, ListingsLogEveryAnimationSlotAndBone) {
  PrintAllAnimation(girl);
  PrintAllSlots(girl);
  PrintAllBones(girl);
  PrintAllBonesPosition(girl);
  const auto lines = logcapture::take();
  EXPECT_TRUE(logged(lines, "Tap_Wave,1.200000"));
  EXPECT_TRUE(logged(lines, "eye_brows"));
  EXPECT_TRUE(logged(lines, "torso"));
  const size_t bones = girl->getBones().size(), slots = girl->getSlots().size(),
               animations = girl->getAnimations().size();
  EXPECT_EQ(lines.size(), animations + slots + 2 * bones);
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("X:"); }),
            long(bones));
}

TEST_F(SkeletonHelpersTest, AddAnimationQueuesOnTheMainTrackOrTrackOne) {
  const struct {
    int track;
    int queuedOn;
  } cases[] = {{0, 0}, {1, 1}, {5, 1}, {-2, 1}};
  // Track 0 is kept; any other number tried here, even 5 or -2, ends up on track 1.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.track);
    girl->clearTracks();
    // Something must be playing on the target track, so that queueing can be told from replacing.
    girl->setAnimation(c.queuedOn, "Tap_Wave", false);
    layer->runAction(AddAnimationAction::create(girl, c.track, "tap_1", true));
    advance(kFrame);
    EXPECT_EQ(girl->getCurrent(c.queuedOn)->name(), "Tap_Wave");
    // 1.2 s is the length of "Tap_Wave", after which the queued animation takes over.
    advance(1.2);  // the queued one follows the current one's run
    ASSERT_NE(girl->getCurrent(c.queuedOn), nullptr);
    EXPECT_EQ(girl->getCurrent(c.queuedOn)->name(), "tap_1");
    EXPECT_TRUE(girl->getCurrent(c.queuedOn)->loop());
  }
  girl->clearTracks();
  girl->setAnimation(0, "Tap_Wave", false);
  // Without a track number the animation is queued on track 0.
  layer->runAction(AddAnimationAction::create(girl, "tap_giggle", false));
  advance(1.3);
  EXPECT_EQ(girl->getCurrent(0)->name(), "tap_giggle");
}

TEST_F(SkeletonHelpersTest, SetAnimationReplacesATrackWhenItsTurnComes) {
  // Both set actions are instant, so they run in the same frame in which the delay ends.
  layer->runAction(Sequence::create(DelayTime::create(0.5f), SetAnimationAction::create(girl, 0, "Tap_Wave", false),
                                    SetAnimationAction::create(girl, "Idle_EB", true)));
  advance(0.5 - kFrame);
  EXPECT_TRUE(CompareRunningAnimation(girl, "Idle"));
  advance(kFrame);
  EXPECT_TRUE(CompareRunningAnimation(girl, "Tap_Wave"));
  ASSERT_NE(girl->getCurrent(1), nullptr);
  // Without a track number this action uses track 1, unlike the queueing action, which uses track
  // 0. That is why "Tap_Wave" on track 0 is not replaced.
  EXPECT_EQ(girl->getCurrent(1)->name(), "Idle_EB");
  EXPECT_TRUE(girl->getCurrent(1)->loop());

  // The copy has to carry the target, track and name itself, since the original is never run.
  // Track 2 is used as given, not folded to 1 as in the queueing action.
  auto* copy = SetAnimationAction::create(girl, 2, "tap_1", false)->clone();
  layer->runAction(copy);
  advance(kFrame);
  ASSERT_NE(girl->getCurrent(2), nullptr);
  EXPECT_EQ(girl->getCurrent(2)->name(), "tap_1");
}

}  // namespace
