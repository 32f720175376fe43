/*
 * Tests the scene node that plays skeleton animations, from loading its files to the quads it
 * draws. The fixture runs an empty scene and builds a node outside it; a test adds the node when
 * it needs time to pass, since the director's advance moves just the nodes in the running scene.
 * Drawing is checked apart from that, by visiting the node with a recording renderer. The director
 * is shared, so it is reset before and after a test.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include <gtest/gtest.h>

#include <cctype>

#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "tests/engine/skeleton/TestSkeleton.h"

namespace qv {
namespace {

// Keeps the atlas quads drawn; nothing else is expected from a skeleton.
class QuadRecorder : public Renderer {
 public:
  // The texture is a bare pointer, used to compare addresses with the atlas page's texture; the
  // record does not keep it alive.
  struct Draw {
    const Texture* texture;
    Quad quad;
    Affine transform;
    Color4B tint;
    BlendFunc blend;
  };
  // Counted rather than ignored, so that render() can fail when a skeleton draws by any other
  // call.
  void drawTexture(const Texture&, const Affine&, Color4B, BlendFunc, ColorMask, bool, bool) override { ++others; }
  void fillRect(const Rect&, const Affine&, Color4B, BlendFunc, ColorMask) override { ++others; }
  void drawTextureQuad(const Texture& texture, const Quad& quad, const Affine& transform, Color4B tint, BlendFunc blend,
                       ColorMask) override {
    draws.push_back({&texture, quad, transform, tint, blend});
  }
  std::vector<Draw> draws;
  int others = 0;
};

class SkeletonAnimationTest : public testing::Test {
 protected:
  void SetUp() override {
    Director::reset();
    scene = Scene::create();
    Director::getInstance()->runWithScene(scene.get());
    node = SkeletonAnimation::createWithFile(test::skeletonFile("testman.json"), test::skeletonFile("testman.atlas"));
    // A fatal failure here makes the test framework skip the test body, which uses the node
    // unchecked.
    ASSERT_TRUE(node);
  }
  void TearDown() override {
    // Our references to the node and the scene go first, then the director is reset.
    node = nullptr;
    scene = nullptr;
    Director::reset();
  }
  // Visits the node directly with an identity parent transform and full opacity, so it works
  // whether or not the node is in the scene.
  std::vector<QuadRecorder::Draw> render() {
    QuadRecorder r;
    node->visit(r, Affine::identity(), 255);
    EXPECT_EQ(r.others, 0);
    return r.draws;
  }

  RefPtr<Scene> scene;
  RefPtr<SkeletonAnimation> node;
};

TEST_F(SkeletonAnimationTest, AnimatesWhileInTheRunningScene) {
  node->setAnimation(0, "Idle", true);
  Director::getInstance()->advance(0.5);
  EXPECT_FLOAT_EQ(node->findBone("hip")->pose.rotation, 90);  // not in the scene: waits
  scene->addChild(node.get());
  Director::getInstance()->advance(0.5);
  // Idle turns the hip by 90 degrees a second. Just the half second spent in the scene counts: 90
  // + 0.5 * 90 = 135.
  EXPECT_NEAR(node->findBone("hip")->pose.rotation, 135, 1e-2);
  EXPECT_EQ(node->getCurrent(0)->name(), "Idle");
  EXPECT_NEAR(node->findBone("hip")->worldRotation(), 135, 1e-2);

  // Taken out and put back, it carries on.
  node->removeFromParent();
  scene->addChild(node.get());
  Director::getInstance()->advance(0.25);
  // The 0.5 s from before the removal are kept: 0.75 s in all gives 0.75 * 90 = 67.5 degrees.
  EXPECT_NEAR(node->findBone("hip")->pose.rotation, 90 + 67.5f, 1e-2);
}

TEST_F(SkeletonAnimationTest, TimeScaleAndSetupPose) {
  scene->addChild(node.get());
  node->setTimeScale(0.5f);
  node->setAnimation(1, "Idle_EB", false);
  Director::getInstance()->advance(0.9);
  EXPECT_EQ(node->findSlot("face")->attachment->name, "face_closed");  // 0.45 s into it
  // No animation is needed for this change: the reset must undo colours set by hand as well as the
  // keyed attachment.
  node->findSlot("body")->color.a = 0;
  node->setSlotsToSetupPose();
  EXPECT_EQ(node->findSlot("face")->attachment->name, "face_open");
  EXPECT_EQ(node->findSlot("body")->color.a, 1);
  node->setAnimation(0, "Idle", false);
  // At half speed this is 0.5 s of Idle, enough to turn the hip away from its setup angle before
  // the reset.
  Director::getInstance()->advance(1);
  node->setToSetupPose();
  EXPECT_FLOAT_EQ(node->findBone("hip")->pose.rotation, 90);
  // Read with no frame in between, so the reset must bring the world transforms up to date too,
  // not just the local poses.
  EXPECT_NEAR(node->findBone("arm")->worldPosition().y, 50, 1e-4);
}

TEST_F(SkeletonAnimationTest, ListsBonesSlotsAndAnimations) {
  std::vector<std::string> bones, slots;
  for (const Bone& b : node->getBones()) bones.push_back(b.name());
  for (const Slot& s : node->getSlots()) slots.push_back(s.name());
  EXPECT_EQ(bones, (std::vector<std::string>{"root", "hip", "arm", "head"}));
  EXPECT_EQ(slots, (std::vector<std::string>{"body", "hand", "face"}));
  EXPECT_NEAR(node->getBones()[2].worldPosition().x, 10, 1e-4);
  // The hip stands at (10, 20) and points up, which puts the arm 30 further along it at (10, 50).
  EXPECT_NEAR(node->getBones()[2].worldPosition().y, 50, 1e-4);
  ASSERT_EQ(node->getAnimations().size(), 5u);
  EXPECT_FLOAT_EQ(node->findAnimation("Tap_jump")->duration(), 2);
  EXPECT_EQ(node->findSlot("nose"), nullptr);
  EXPECT_EQ(node->className(), "SkeletonAnimation");
}

TEST_F(SkeletonAnimationTest, DrawsRegionAttachmentsInSlotOrder) {
  node->setPosition(100, 200);
  scene->addChild(node.get());
  const Affine world = node->nodeToWorldTransform();
  auto draws = render();
  ASSERT_EQ(draws.size(), 3u);
  const Atlas& atlas = *node->getSkeletonData()->atlas();
  EXPECT_EQ(draws[0].texture, atlas.pages()[0].texture.get());
  // The node's position travels in the transform; the quad corners below stay in the skeleton's
  // own space, without the 100 and 200.
  EXPECT_FLOAT_EQ(draws[0].transform.tx, world.tx);
  EXPECT_FLOAT_EQ(draws[0].transform.ty, world.ty);
  // The body's kept 20x10 pixels, centred on the hip at (10, 20) and turned upright.
  const Vec2 body[4] = {{15, 10}, {15, 30}, {5, 30}, {5, 10}};
  // Corner 0 lies at (-10, -5) from the centre; a quarter turn makes that (5, -10), and adding the
  // hip's (10, 20) gives (15, 10).
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(draws[0].quad.corners[i].x, body[i].x, 1e-4) << i;
    EXPECT_NEAR(draws[0].quad.corners[i].y, body[i].y, 1e-4) << i;
    EXPECT_EQ(draws[0].quad.uvs[i], atlas.findRegion("body")->uvs[i]);
  }
  EXPECT_EQ(draws[0].blend, BlendFunc::alphaBlend());
  // The hand's setup colour is half-transparent red, and its slot asks for additive blending where
  // the body uses the normal one.
  EXPECT_EQ(draws[1].tint, (Color4B{255, 0, 0, 128}));
  EXPECT_EQ(draws[1].blend, BlendFunc::additive());
  EXPECT_EQ(draws[1].quad.uvs[0], atlas.findRegion("hand")->uvs[0]);
}

TEST_F(SkeletonAnimationTest, HiddenSlotsEmptySlotsAndNodeTint) {
  node->findSlot("hand")->color.a = 0;
  node->getSkeleton().setAttachment(2, "");
  // The hand has zero alpha and slot 2, the face, has lost its attachment, so the body alone is
  // drawn.
  EXPECT_EQ(render().size(), 1u);

  // Brings back the hand's alpha and the face's attachment, hence three draws again.
  node->setSlotsToSetupPose();
  node->setOpacity(128);
  node->setColor({255, 0, 255});
  auto draws = render();
  ASSERT_EQ(draws.size(), 3u);
  EXPECT_EQ(draws[0].tint, (Color4B{255, 0, 255, 128}));
  // Slot and node colours multiply per channel: the node's blue meets the hand's 0 and stays 0,
  // and alpha becomes 128 * 128 / 255, about 64.
  EXPECT_EQ(draws[1].tint, (Color4B{255, 0, 0, 64}));
}

TEST_F(SkeletonAnimationTest, SharedDataOutlivesTheNodesBuiltOnIt) {
  RefPtr<SkeletonData> cached = node->getSkeletonData();
  // The baseline includes our own reference and what the fixture's node holds.
  const uint32_t held = cached->referenceCount();
  {
    RefPtr<SkeletonAnimation> a = SkeletonAnimation::createWithData(cached.get());
    RefPtr<SkeletonAnimation> b = SkeletonAnimation::createWithData(cached.get());
    ASSERT_TRUE(a && b);
    EXPECT_GT(cached->referenceCount(), held);
    a->setAnimation(0, "Idle", true);
    scene->addChild(a.get());
    scene->addChild(b.get());
    Director::getInstance()->advance(0.5);
    EXPECT_NEAR(a->findBone("hip")->pose.rotation, 135, 1e-2);
    EXPECT_FLOAT_EQ(b->findBone("hip")->pose.rotation, 90);  // each has its own pose
    // The scene holds references of its own to both nodes; without this they would outlive the
    // block and keep the data's count up.
    scene->removeAllChildren();
  }
  Director::getInstance()->advance(1 / 60.0);  // the release pool lets go of the new nodes
  node = nullptr;
  EXPECT_EQ(cached->referenceCount(), 1u);  // only ours: nothing else disposed of it
  // The data and its atlas must still be usable once the last node is gone.
  EXPECT_NE(cached->findAnimation("Idle_EB"), nullptr);
  EXPECT_NE(cached->atlas()->findRegion("hand"), nullptr);
  EXPECT_FALSE(SkeletonAnimation::createWithData(nullptr));
}

TEST_F(SkeletonAnimationTest, UnreadableFilesGiveNoNode) {
  logcapture::clear();
  // One of the two files is good in either call, so the log line must name the one that failed.
  EXPECT_FALSE(SkeletonAnimation::createWithFile(test::skeletonFile("testman.json"), "Nobody.atlas"));
  EXPECT_TRUE(test::logContains("Nobody.atlas: Error reading atlas file."));
  EXPECT_FALSE(SkeletonAnimation::createWithFile("Nobody.json", test::skeletonFile("testman.atlas")));
  EXPECT_TRUE(test::logContains("Nobody.json: Error reading skeleton data file."));
}

// The character the title screen shows, from the generated asset pack.
TEST_F(SkeletonAnimationTest, LoadsThePackCharacterCleanly) {
  // Cleared first, so the loop below sees just what this load logged; a line mentioning SKELETON
  // would be a complaint about the data.
  logcapture::clear();
  RefPtr<SkeletonAnimation> girl = SkeletonAnimation::createWithFile("Police_Girl.json", "Police_Girl.atlas");
  ASSERT_TRUE(girl);
  for (const std::string& line : logcapture::peek()) EXPECT_EQ(line.find("SKELETON"), std::string::npos) << line;
  EXPECT_NE(girl->findAnimation("Idle"), nullptr);
  EXPECT_NE(girl->findAnimation("Idle_EB"), nullptr);
  int taps = 0;
  for (const SkeletalAnimation& a : girl->getAnimations()) {
    std::string lower = a.name();
    // The cast matters because tolower is undefined for negative values, which a plain char may
    // hold.
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    // The comparison adds 0 or 1. Names are lowered first, so "Tap_jump" would count as well as
    // "tap_wave".
    taps += lower.find("tap") != std::string::npos;
    EXPECT_GT(a.duration(), 0) << a.name();
  }
  EXPECT_GE(taps, 2);
  girl->setAnimation(0, "Idle", true);
  girl->setAnimation(1, "Idle_EB", true);
  scene->addChild(girl.get());
  // Both looping tracks run for a second, so the drawing below comes from an animated pose.
  Director::getInstance()->advance(1);
  QuadRecorder r;
  girl->visit(r, Affine::identity(), 255);
  EXPECT_FALSE(r.draws.empty());
}

}  // namespace
}  // namespace qv
