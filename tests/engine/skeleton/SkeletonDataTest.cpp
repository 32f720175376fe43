/*
 * Checks that skeleton JSON and its atlas load into the right bones, slots, attachments and
 * animations, and that applying an animation gives the right poses. The first group loads the
 * shared test skeleton, poses it at chosen times and compares local values, world transforms and
 * slot contents with numbers worked out by hand. The second group feeds JSON written in the tests
 * to the loader, to cover a second key layout, files that must be refused and references that are
 * only skipped. Those last tests read the captured log, so they clear it before each load.
 */
#include "engine/skeleton/SkeletonData.h"

#include <gtest/gtest.h>

#include "engine/skeleton/Skeleton.h"
#include "tests/engine/skeleton/TestSkeleton.h"

namespace qv {
namespace {

constexpr float kTolerance = 1e-4f;

// The do-while makes the two checks one statement, so the macro also works under an if without
// braces. The argument v is evaluated twice.
#define EXPECT_VEC(v, ex, ey)             \
  do {                                    \
    EXPECT_NEAR((v).x, (ex), kTolerance); \
    EXPECT_NEAR((v).y, (ey), kTolerance); \
  } while (0)

class SkeletonDataTest : public test::PoolTest {
 protected:
  void SetUp() override {
    data = test::loadTestman();
    ASSERT_TRUE(data);
    skeleton = std::make_unique<Skeleton>(data.get());
  }
  // Poses the skeleton from its setup pose with one animation at `time`.
  void pose(const std::string& animation, float time, bool loop = false) {
    // The reset makes each call independent of the one before, so values left by another animation
    // cannot leak into the next row of a table.
    skeleton->setToSetupPose();
    data->findAnimation(animation)->apply(*skeleton, time, loop);
    // World transforms are worked out from the local poses, so they must be updated after apply
    // and before a test reads a world position or rotation.
    skeleton->updateWorldTransform();
  }
  // The reference shows the live pose and changes with the next pose() call; copy the value out to
  // compare two times.
  const BonePose& local(const std::string& bone) { return skeleton->findBone(bone)->pose; }

  // Declared before the skeleton, which is built on the raw pointer: members are destroyed in
  // reverse order, so the skeleton goes first.
  RefPtr<SkeletonData> data;
  std::unique_ptr<Skeleton> skeleton;
};

TEST_F(SkeletonDataTest, ReadsBonesSlotsAndAnimationsInFileOrder) {
  ASSERT_EQ(data->bones().size(), 4u);
  EXPECT_EQ(data->bones()[2].name, "arm");
  // Parents are indices into bones(), as are the bones of slots below.
  EXPECT_EQ(data->bones()[2].parent, 1);
  EXPECT_FLOAT_EQ(data->bones()[2].length, 15);
  EXPECT_FLOAT_EQ(data->bones()[2].setup.scaleX, 2);

  ASSERT_EQ(data->slots().size(), 3u);
  const SlotData& hand = data->slots()[1];
  EXPECT_EQ(hand.name, "hand");
  EXPECT_EQ(hand.bone, 2);
  EXPECT_NEAR(hand.color.a, 128 / 255.f, 1e-6);
  EXPECT_EQ(hand.attachment, "hand");
  EXPECT_EQ(hand.blend, BlendFunc::additive());

  const char* names[] = {"Idle", "Idle_EB", "tap_wave", "Tap_jump", "curvy"};
  const float durations[] = {1, 0.8f, 0.5f, 2, 1};
  ASSERT_EQ(data->animations().size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(data->animations()[i].name(), names[i]);
    EXPECT_FLOAT_EQ(data->animations()[i].duration(), durations[i]) << names[i];
  }
  EXPECT_EQ(data->findAnimation("walk"), nullptr);
}

TEST_F(SkeletonDataTest, SetupPoseWorldTransformsFollowTheBoneChain) {
  const Bone& hip = *skeleton->findBone("hip");
  // The hip keeps its own position, 10, 20, while its 90 degree turn sends whatever it carries
  // upwards.
  EXPECT_VEC(hip.worldPosition(), 10, 20);
  EXPECT_NEAR(hip.worldRotation(), 90, kTolerance);
  // The arm sits 30 along the hip's x axis, which points up; it turns back level and doubles its x.
  const Bone& arm = *skeleton->findBone("arm");
  EXPECT_VEC(arm.worldPosition(), 10, 50);
  EXPECT_NEAR(arm.worldRotation(), 0, kTolerance);
  // The arm's x scale of 2 turns 5 into 10, so x is 10 + 10 = 20. The y axis is not scaled, so 5
  // along it gives 50 + 5 = 55.
  EXPECT_VEC(arm.localToWorld({5, 0}), 20, 50);
  EXPECT_VEC(arm.localToWorld({0, 5}), 10, 55);
  EXPECT_VEC(skeleton->findBone("head")->worldPosition(), 0, 50);
  EXPECT_EQ(skeleton->findBone("tail"), nullptr);
}

TEST_F(SkeletonDataTest, RegionAttachmentsAllowForStrippedWhitespace) {
  const Slot& body = *skeleton->findSlot("body");
  ASSERT_NE(body.attachment, nullptr);
  EXPECT_EQ(body.attachment->region, data->atlas()->findRegion("body"));
  // 24x12 image of which the atlas kept 20x10, starting 2 across and 1 up.
  EXPECT_VEC(body.attachment->corners[0], -10, -5);
  // The full image spans -12 to 12 and -6 to 6 about its centre. Adding the offsets 2 and 1 puts
  // corner 0 at -10, -5, and the kept 20x10 pixels end at 10, 5, the opposite corner.
  EXPECT_VEC(body.attachment->corners[2], 10, 5);
  EXPECT_VEC(skeleton->findSlot("hand")->attachment->corners[0], 0, -2);  // x 4, 8 wide
  // The path names the region; the key names the attachment.
  EXPECT_EQ(data->findAttachment(2, "face_closed")->region, data->atlas()->findRegion("face_shut"));
  EXPECT_EQ(data->findAttachment(2, "face_ghost"), nullptr);  // meshes are not kept
}

TEST_F(SkeletonDataTest, ScaleAppliesToLengthsAndPositionsOnly) {
  RefPtr<SkeletonData> half = test::loadTestman(0.5f);
  ASSERT_TRUE(half);
  // At half scale the length 15 becomes 7.5 and the offset 30 becomes 15. Rotation and scale
  // factors have no length unit and must stay as they were.
  const BoneData& arm = half->bones()[2];
  EXPECT_FLOAT_EQ(arm.length, 7.5f);
  EXPECT_FLOAT_EQ(arm.setup.x, 15);
  EXPECT_FLOAT_EQ(arm.setup.rotation, -90);
  EXPECT_FLOAT_EQ(arm.setup.scaleX, 2);
  Skeleton s(half.get());
  EXPECT_VEC(s.findSlot("body")->attachment->corners[2], 5, 2.5f);
  // A new skeleton is already in its setup pose, and only a local value is read, so neither a
  // reset nor a world update is needed.
  half->findAnimation("Idle")->apply(s, 0.25f, false);
  EXPECT_NEAR(s.findBone("head")->pose.x, 2.5f, kTolerance);  // translate keys halve too
}

TEST_F(SkeletonDataTest, BoneTimelinesAtChosenTimes) {
  struct Case {
    const char* animation;
    float time;
    bool loop;
    const char* bone;
    // A pointer to member lets one table check different fields of the pose; it is read with .* in
    // the loop.
    float BonePose::* field;
    float expected;
  } cases[] = {
      {"Idle", 0.5f, false, "hip", &BonePose::rotation, 90 + 45},     // linear, relative to setup
      {"Idle", 1.0f, false, "hip", &BonePose::rotation, 90 + 90},     // last key
      {"Idle", 3.0f, false, "hip", &BonePose::rotation, 90 + 90},     // held after the end
      {"Idle", 1.25f, true, "hip", &BonePose::rotation, 90 + 22.5f},  // a loop wraps
      {"Idle", 0.25f, false, "head", &BonePose::x, 5},
      {"Idle", 0.25f, false, "head", &BonePose::y, 50 + 2},
      {"Idle", 0.75f, false, "head", &BonePose::x, 10},           // stepped: holds until the next key
      {"Idle", 0.5f, false, "arm", &BonePose::scaleX, 2 * 1.5f},  // scale multiplies the setup
      {"Idle", 0.5f, false, "arm", &BonePose::scaleY, 0.75f},
      {"curvy", 0.5f, false, "hip", &BonePose::rotation, 90 + 50},   // symmetric ease: halfway at half time
      {"curvy", 0.5f, false, "arm", &BonePose::rotation, -90 + 50},  // the same handles, written singly
      {"curvy", 0.5f, false, "head", &BonePose::rotation, 180},      // 170 to -170 the short way
  };
  // In the last row the way from 170 to -170 is 20 degrees through 180, so its middle is 180.
  // Blending the plain numbers would give 0.
  for (const Case& c : cases) {
    pose(c.animation, c.time, c.loop);
    EXPECT_NEAR(local(c.bone).*c.field, c.expected, 1e-3) << c.animation << " at " << c.time << " on " << c.bone;
  }
}

TEST_F(SkeletonDataTest, BezierCurvesEaseInAndOut) {
  pose("curvy", 0.25f);
  // Kept as a number, because the next pose() overwrites the bone it was read from.
  const float early = local("hip").rotation - 90;
  pose("curvy", 0.75f);
  const float late = local("hip").rotation - 90;
  // The curve covers 100 degrees in 1 s, so a linear one would be at 25 after a quarter. Symmetry
  // means that what is missing from 25 early is gained over 75 late, hence the sum of 100.
  EXPECT_GT(early, 0);
  EXPECT_LT(early, 25);                  // slower than linear at the start
  EXPECT_NEAR(early + late, 100, 1e-2);  // and symmetric
}

TEST_F(SkeletonDataTest, AnimatedWorldTransformsFollowTheParent) {
  pose("Idle", 1.0f);  // hip turned a further 90 degrees: its x axis points left
  // The hip now stands at 90 + 90 = 180, so 30 along its x axis leads from 10 to -20 at the same
  // height. The arm's own -90 then leaves 180 - 90 = 90.
  EXPECT_VEC(skeleton->findBone("arm")->worldPosition(), 10 - 30, 20);
  EXPECT_NEAR(skeleton->findBone("arm")->worldRotation(), 90, kTolerance);
}

TEST_F(SkeletonDataTest, SlotColourAndAttachmentTimelines) {
  pose("Idle_EB", 0.4f);
  const Slot& hand = *skeleton->findSlot("hand");
  // 0.4 s is the middle of the 0.8 s animation.
  EXPECT_NEAR(hand.color.r, 0.5f, 1e-3);
  EXPECT_NEAR(hand.color.b, 0.5f, 1e-3);
  EXPECT_NEAR(hand.color.a, 0.5f, 1e-3);
  // Attachments switch at their keys and are never blended. The time 0.9 lies past the end at 0.8
  // s, so without looping the last key's face is held.
  struct {
    float time;
    const char* attachment;  // null: empty slot
  } faces[] = {
      {0.1f, "face_open"}, {0.4f, "face_closed"}, {0.5f, "face_closed"}, {0.65f, nullptr}, {0.9f, "face_open"}};
  for (const auto& f : faces) {
    pose("Idle_EB", f.time);
    const RegionAttachment* shown = skeleton->findSlot("face")->attachment;
    if (f.attachment) {
      // An ASSERT, since the next line reads through the pointer.
      ASSERT_NE(shown, nullptr) << f.time;
      EXPECT_EQ(shown->name, f.attachment) << f.time;
    } else {
      EXPECT_EQ(shown, nullptr) << f.time;
    }
  }
}

TEST_F(SkeletonDataTest, SetupPoseUndoesAnimationAndSlotChanges) {
  pose("Idle_EB", 0.65f);
  pose("Idle", 0.5f);
  skeleton->findSlot("body")->color.a = 0;
  // The two halves of the setup pose are reset separately: this call takes the hip from 135 back
  // to 90 but must leave the body's alpha at 0, which only the slot reset restores.
  skeleton->setBonesToSetupPose();
  EXPECT_FLOAT_EQ(local("hip").rotation, 90);
  EXPECT_EQ(skeleton->findSlot("body")->color.a, 0);  // slots untouched
  skeleton->setSlotsToSetupPose();
  EXPECT_EQ(skeleton->findSlot("body")->color.a, 1);
  EXPECT_NEAR(skeleton->findSlot("hand")->color.a, 128 / 255.f, 1e-6);
}

using SkeletonJson = test::PoolTest;

TEST_F(SkeletonJson, ReadsTheNewerLayout) {
  const char* json = R"({
    "skeleton": { "spine": "4.1.17" },
    "bones": [ { "name": "root" }, { "name": "tail", "parent": "root", "x": 5 } ],
    "slots": [ { "name": "tip", "bone": "tail", "attachment": "tip", "color": "ffffff80" } ],
    "skins": [ { "name": "default", "attachments": { "tip": { "tip": { "width": 4, "height": 2 } } } } ],
    "animations": {
      "sway": {
        "bones": {
          "tail": {
            "rotate": [ { "value": 10, "curve": [ 0.25, 10, 0.75, 350 ] }, { "time": 1, "value": 350 } ],
            "translate": [ { "x": 2, "curve": "stepped" }, { "time": 2, "x": 4, "y": 6 } ],
            "scalex": [ { "time": 0.5, "value": 3 } ]
          }
        },
        "slots": { "tip": { "rgba": [ { "color": "ff000000" }, { "time": 1, "color": "ff0000ff" } ],
                            "alpha": [ { "time": 1.5, "value": 0.25 } ] } }
      }
    }
  })";
  logcapture::clear();
  RefPtr<SkeletonData> data = SkeletonData::createFromJson(json, nullptr, 1, "newer.json");
  // Loading works with a null atlas, and the attachment is still there to be found.
  ASSERT_TRUE(data);
  ASSERT_NE(data->findAttachment(0, "tip"), nullptr);
  const SkeletalAnimation& sway = *data->findAnimation("sway");
  // The longest timeline decides: rotation ends at 1 s, alpha at 1.5 s and translation at 2 s.
  EXPECT_FLOAT_EQ(sway.duration(), 2);
  Skeleton s(data.get());
  sway.apply(s, 0.5f, false);
  const BonePose& tail = s.findBone("tail")->pose;
  // Halfway from 10 to 350 is 180; the short way round would have given 0.
  EXPECT_NEAR(tail.rotation, 180, 1e-2);  // absolute handles, and no short way round
  // The first translate key is stepped, so its 2 holds at 0.5 s, where a linear blend would
  // already be at 2.5.
  EXPECT_FLOAT_EQ(tail.x, 5 + 2);
  EXPECT_FLOAT_EQ(tail.y, 0);
  EXPECT_FLOAT_EQ(tail.scaleX, 3);
  // Colour alpha runs from 0 to 1 over 1 s; the alpha timeline has its first key at 1.5 s and does
  // not act yet.
  EXPECT_NEAR(s.slots()[0].color.a, 0.5f, 1e-3);
  sway.apply(s, 2, false);
  EXPECT_FLOAT_EQ(tail.y, 6);
  EXPECT_FLOAT_EQ(s.slots()[0].color.a, 0.25f);  // the later alpha timeline wins
}

TEST_F(SkeletonJson, UnreadableOrBrokenFilesGiveNoDataAndSayWhy) {
  struct Case {
    const char* json;
    const char* message;
  } cases[] = {
      {"{ \"bones\": [ { \"name\": \"root\" ", "parse error"},
      {"[1, 2]", "not a JSON object"},
      {"{ \"bones\": [] }", "no bones"},
      {R"({ "bones": [ { "name": "a", "parent": "nobody" } ] })", "Parent bone not found: nobody"},
      {R"({ "bones": [ { "name": "a" } ], "slots": [ { "name": "s", "bone": "b" } ] })", "Slot bone not found: b"},
  };
  for (const Case& c : cases) {
    // Cleared for each case, or a message from an earlier one could satisfy the checks.
    logcapture::clear();
    EXPECT_FALSE(SkeletonData::createFromJson(c.json, nullptr, 1, "broken.json")) << c.json;
    EXPECT_TRUE(test::logContains("SKELETON: broken.json: ")) << c.json;
    EXPECT_TRUE(test::logContains(c.message)) << c.json;
  }
  logcapture::clear();
  EXPECT_FALSE(SkeletonData::createFromFile(test::skeletonFile("missing.json"), nullptr));
  EXPECT_TRUE(test::logContains("missing.json: Error reading skeleton data file."));
}

TEST_F(SkeletonJson, UnknownNamesInSkinsAndAnimationsAreSkippedWithAWarning) {
  const char* json = R"({
    "bones": [ { "name": "root" } ],
    "slots": [ { "name": "s", "bone": "root", "attachment": "pic" } ],
    "skins": { "default": { "s": { "pic": {} }, "ghost": { "pic": {} } } },
    "animations": { "a": { "bones": { "nobody": { "rotate": [ { "angle": 1 } ] } },
                           "slots": { "nothing": { "attachment": [ { "name": null } ] } } } }
  })";
  // The atlas holds one region, "other", so the lookup of "pic" fails while the atlas itself is
  // valid.
  RefPtr<Atlas> atlas = Atlas::createFromText("p.png\nsize: 4,4\nother\n  xy: 0,0\n  size: 4,4\n", "", "p.atlas");
  logcapture::clear();
  RefPtr<SkeletonData> data = SkeletonData::createFromJson(json, atlas.get(), 1, "odd.json");
  ASSERT_TRUE(data);
  EXPECT_TRUE(test::logContains("odd.json: region not found in atlas: pic"));
  EXPECT_TRUE(test::logContains("odd.json: skin slot not found: ghost"));
  EXPECT_TRUE(test::logContains("odd.json: animation a: bone not found: nobody"));
  EXPECT_TRUE(test::logContains("odd.json: animation a: slot not found: nothing"));
  // The attachment is kept without a region, so code that uses one must expect a null region.
  EXPECT_EQ(data->findAttachment(0, "pic")->region, nullptr);
  EXPECT_FLOAT_EQ(data->findAnimation("a")->duration(), 0);
}

}  // namespace
}  // namespace qv
