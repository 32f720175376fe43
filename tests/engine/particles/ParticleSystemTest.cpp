/*
 * Runs particle systems on the director's clock and checks how many particles live, where they are
 * and what they draw. The fixture keeps a running scene with one layer; a test puts a system in
 * the layer, advances time, then reads the system's count and positions or visits the scene with a
 * recording renderer. The director and the log capture are global, so both are put back to a fresh
 * state before a test begins.
 */
#include "engine/particles/ParticleSystem.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

namespace qv {
namespace {

std::string particleFile(const std::string& name) { return std::string(QV_TEST_DATA_DIR) + "/particles/" + name; }

bool logContains(const std::string& text) {
  for (const std::string& line : logcapture::peek())
    if (line.find(text) != std::string::npos) return true;
  return false;
}

// Particles are whole textures; they are all a system draws.
class TextureRecorder : public Renderer {
 public:
  // The texture is kept by address only, so a recorded draw may be looked into only while its
  // system still holds that texture.
  struct Draw {
    const Texture* texture;
    Affine transform;
    Color4B tint;
    BlendFunc blend;
  };
  void drawTexture(const Texture& texture, const Affine& transform, Color4B tint, BlendFunc blend, ColorMask, bool,
                   bool) override {
    draws.push_back({&texture, transform, tint, blend});
  }
  // Other kinds of drawing are merely counted, which lets a test assert that there were none.
  void drawTextureQuad(const Texture&, const Quad&, const Affine&, Color4B, BlendFunc, ColorMask) override { ++others; }
  void fillRect(const Rect&, const Affine&, Color4B, BlendFunc, ColorMask) override { ++others; }
  std::vector<Draw> draws;
  int others = 0;
};

// The steady fountain emits 30 a second (30 particles living 1 s); the burst emits 20 a second for
// 0.5 s, each particle living 0.25 s.
class ParticleSystemTest : public testing::Test {
 protected:
  // Some tests call this again in mid-test to start over. That works because the director is reset
  // first and the new scene and layer replace the old references.
  void SetUp() override {
    Director::reset();
    scene = Scene::create();
    layer = Layer::create();
    scene->addChild(layer.get());
    Director::getInstance()->runWithScene(scene.get());
    logcapture::clear();
  }
  // The fixture's references go before the reset, so they do not keep the scene alive past the
  // director that ran it.
  void TearDown() override {
    layer = nullptr;
    scene = nullptr;
    Director::reset();
  }
  // A file that gives no system records a failure and returns null, with nothing added to the
  // layer.
  RefPtr<ParticleSystem> add(const std::string& file) {
    RefPtr<ParticleSystem> system = ParticleSystem::create(particleFile(file));
    EXPECT_TRUE(system) << file;
    if (system) layer->addChild(system.get());
    return system;
  }
  static void advance(double seconds) { Director::getInstance()->advance(seconds); }

  RefPtr<Scene> scene;
  RefPtr<Layer> layer;
};

// Steady has 30 x 0.5 = 15 alive after half a second. Burst has born 8 by 0.4 s, and the 3 born in
// the first 0.15 s are already dead, which leaves 5.
TEST_F(ParticleSystemTest, EmitsAtItsRateUpToItsMaximum) {
  struct Case {
    const char* file;
    double seconds;
    size_t alive;
  } cases[] = {
      {"steady.plist", 0.5, 15}, {"steady.plist", 1.0, 30}, {"steady.plist", 3.0, 30},  // full: one born as one dies
      {"burst.plist", 0.1, 2},   {"burst.plist", 0.25, 5},  {"burst.plist", 0.4, 5},    // the first have died
  };
  for (const Case& c : cases) {
    // A new director and scene for each row, so no particles or elapsed time carry over from the
    // row before.
    SetUp();
    RefPtr<ParticleSystem> system = add(c.file);
    advance(c.seconds);
    // One particle of slack covers a birth or death that falls just to one side of a frame.
    EXPECT_NEAR(double(system->getParticleCount()), double(c.alive), 1.0) << c.file << " after " << c.seconds;
    EXPECT_TRUE(system->isActive());
  }
}

TEST_F(ParticleSystemTest, StopsWhenItsDurationHasPassedAndStaysUnlessToldOtherwise) {
  RefPtr<ParticleSystem> kept = add("burst.plist");
  RefPtr<ParticleSystem> removed = add("burst.plist");
  removed->setAutoRemoveOnFinish(true);
  advance(0.45);
  EXPECT_TRUE(kept->isActive());
  advance(0.1);
  EXPECT_FALSE(kept->isActive());
  EXPECT_GT(kept->getParticleCount(), 0u);  // the last ones still fly
  // Automatic removal waits for the last particle, not for the end of emission.
  EXPECT_EQ(removed->getParent(), layer.get());
  advance(0.3);
  EXPECT_EQ(kept->getParticleCount(), 0u);
  EXPECT_EQ(kept->getParent(), layer.get());
  EXPECT_EQ(removed->getParent(), nullptr);
  EXPECT_EQ(layer->getChildrenCount(), 1u);
}

// Stopping does not detach the system there and then; the next frame does. The local reference
// keeps it alive so that it can be questioned after its removal.
TEST_F(ParticleSystemTest, StoppedAtOnceWithAutoRemoveLeavesAtItsFirstUpdateHavingEmittedNothing) {
  RefPtr<ParticleSystem> system = ParticleSystem::create(particleFile("steady.plist"));
  ASSERT_TRUE(system);
  system->setPosition(100, 100);
  layer->addChild(system.get());
  system->setAutoRemoveOnFinish(true);
  system->stopSystem();
  EXPECT_EQ(system->getParent(), layer.get());
  Director::getInstance()->advanceFrames(1);
  EXPECT_EQ(system->getParent(), nullptr);
  EXPECT_EQ(system->getParticleCount(), 0u);
}

// At the stop the oldest particle is 0.5 s old. After 0.2 s more it is 0.7 s, short of its 1 s
// life, so the count must hold; another second outlasts them all.
TEST_F(ParticleSystemTest, StopEndsEmissionAndResetStartsOver) {
  RefPtr<ParticleSystem> system = add("steady.plist");
  advance(0.5);
  system->stopSystem();
  EXPECT_FALSE(system->isActive());
  const size_t alive = system->getParticleCount();
  advance(0.2);
  EXPECT_EQ(system->getParticleCount(), alive);  // none born, none old enough to die
  advance(1);
  EXPECT_EQ(system->getParticleCount(), 0u);
  EXPECT_EQ(system->getParent(), layer.get());  // not removing itself unless asked

  system->resetSystem();
  EXPECT_TRUE(system->isActive());
  advance(0.5);
  EXPECT_NEAR(double(system->getParticleCount()), 15, 1);
  // A reset clears living particles at once, without waiting for a frame.
  system->resetSystem();
  EXPECT_EQ(system->getParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, WaitsWhileOutOfTheRunningScene) {
  RefPtr<ParticleSystem> system = ParticleSystem::create(particleFile("steady.plist"));
  ASSERT_TRUE(system);
  // Time spent outside the scene is not made up later: the count after joining is 15, not 30.
  advance(1);
  EXPECT_EQ(system->getParticleCount(), 0u);
  layer->addChild(system.get());
  advance(0.5);
  EXPECT_NEAR(double(system->getParticleCount()), 15, 1);
  // Leaving and rejoining keeps the particles already born: 15 from before and 15 new ones make
  // 30. Had removal cleared them, only 15 would be left.
  system->removeFromParent();
  layer->addChild(system.get());
  advance(0.5);
  EXPECT_NEAR(double(system->getParticleCount()), 30, 1);
}

// One particle with a 10 s life fills the system, so the same particle is measured throughout.
TEST_F(ParticleSystemTest, ParticlesFlyFromTheNodeAndStayWhereTheyWereBorn) {
  EmitterDefinition d;
  d.maxParticles = 1;
  d.emissionRate = 1000;  // born in the first frame
  d.life = 10;
  d.speed = 60;
  d.angle = 0;  // to the right
  d.gravity = {0, -120};
  d.startSize = d.finishSize = 4;
  RefPtr<ParticleSystem> system = ParticleSystem::createWithDefinition(d);
  system->setPosition(200, 300);
  layer->addChild(system.get());
  advance(1);
  ASSERT_EQ(system->getParticleCount(), 1u);
  Vec2 p = system->particlePositions()[0];
  // Half of 120 times one second squared is 60 points down. The tolerances leave room for the
  // frame of birth and for motion worked out in steps.
  EXPECT_NEAR(p.x, 60, 2);   // about a second at 60 points a second
  EXPECT_NEAR(p.y, -60, 3);  // and falling as gravity says (half g t squared)
  system->setPosition(250, 300);
  // Positions are given relative to the node, so moving it 50 to the right lowers a resting
  // particle's x by 50.
  const Vec2 moved = system->particlePositions()[0];
  EXPECT_NEAR(moved.x, p.x - 50, 1e-3);  // the node moved, the particle did not
  EXPECT_NEAR(moved.y, p.y, 1e-3);
}

TEST_F(ParticleSystemTest, RadiusModeCirclesTheSource) {
  EmitterDefinition d;
  d.mode = EmitterDefinition::Mode::Radius;
  d.maxParticles = 1;
  d.emissionRate = 1000;
  d.life = 10;
  d.startRadius = 50;
  // This marker holds the radius at its starting 50, so the distance from the node's origin must
  // not change as the particle turns 45 degrees in each half second.
  d.finishRadius = EmitterDefinition::kSizeOfStart;
  d.rotatePerSecond = 90;
  RefPtr<ParticleSystem> system = ParticleSystem::createWithDefinition(d);
  layer->addChild(system.get());
  for (int i = 0; i < 3; ++i) {
    advance(0.5);
    ASSERT_EQ(system->getParticleCount(), 1u);
    EXPECT_NEAR(system->particlePositions()[0].length(), 50, 1e-3);
  }
}

TEST_F(ParticleSystemTest, DrawsEachParticleAsATintedSquareOfItsSize) {
  RefPtr<ParticleSystem> system = add("burst.plist");
  system->setPosition(300, 400);
  system->setScale(2);
  advance(0.1);
  TextureRecorder r;
  scene->visit(r, Affine::identity(), 255);
  ASSERT_EQ(r.draws.size(), system->getParticleCount());
  ASSERT_FALSE(r.draws.empty());
  const Texture* texture = system->getTexture();
  ASSERT_NE(texture, nullptr);
  EXPECT_FALSE(texture->isPlaceholder());  // found beside the plist
  // Positions come in the order the particles are drawn, which lets the loop pair them by index.
  const std::vector<Vec2> at = system->particlePositions();
  const Affine world = system->nodeToWorldTransform();
  for (size_t i = 0; i < at.size(); ++i) {
    const TextureRecorder::Draw& draw = r.draws[i];
    EXPECT_EQ(draw.texture, texture);
    EXPECT_EQ(draw.blend, BlendFunc::alphaBlend());
    EXPECT_EQ(draw.tint.r, 255);
    // The start colour's green of 0.5 is 127.5 of 255, rounded up.
    EXPECT_EQ(draw.tint.g, 128);
    EXPECT_LT(draw.tint.a, 255);  // fading out
    // The texture's centre lands on the particle; its sides span the particle's size (16), doubled
    // by the node's scale, turned a quarter clockwise.
    const Vec2 centre = draw.transform.apply({texture->width() / 2.f, texture->height() / 2.f});
    const Vec2 expected = world.apply(at[i]);
    EXPECT_NEAR(centre.x, expected.x, 1e-2);
    EXPECT_NEAR(centre.y, expected.y, 1e-2);
    const Vec2 side = draw.transform.apply({float(texture->width()), 0}) - draw.transform.apply({0, 0});
    EXPECT_NEAR(side.x, 0, 1e-3);
    EXPECT_NEAR(side.y, -32, 1e-3);
  }
  EXPECT_EQ(r.others, 0);

  // No time passes between the two visits, so the particles are the same age and only the layer's
  // opacity can lower their alpha. It reaches the system because cascading is turned on.
  layer->setOpacity(128);
  layer->setCascadeOpacity(true);
  TextureRecorder faded;
  scene->visit(faded, Affine::identity(), 255);
  ASSERT_FALSE(faded.draws.empty());
  EXPECT_LT(faded.draws[0].tint.a, r.draws[0].tint.a);
}

TEST_F(ParticleSystemTest, ASeededSystemReplaysExactly) {
  // The seed is set before any time passes, so the first birth already draws from it. Each run
  // also starts from a new director.
  auto run = [&](uint64_t seed) {
    SetUp();
    RefPtr<ParticleSystem> system = add("burst.plist");
    system->setSeed(seed);
    advance(0.3);
    return system->particlePositions();
  };
  const std::vector<Vec2> first = run(7);
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(run(7), first);
  EXPECT_NE(run(8), first);
  // Gravity's x of 3 moves a particle by at most half of 3 x 0.3 squared, 0.135, well within the
  // 0.9 allowed.
  for (const Vec2& p : first) EXPECT_LE(std::abs(p.x), 10 + 3 * 0.3f);  // source spread plus the drift
}

TEST_F(ParticleSystemTest, UnreadableDefinitionsGiveNoSystemAndNameTheFile) {
  for (const char* file : {"missing.plist", "broken.plist", "strings.plist"}) {
    logcapture::clear();
    EXPECT_FALSE(ParticleSystem::create(particleFile(file))) << file;
    EXPECT_TRUE(logContains("PARTICLES: cannot load particle definition " + particleFile(file))) << file;
  }
}

// These names carry no directory, unlike the test data files, so finding them is left to the
// engine's own lookup.
TEST_F(ParticleSystemTest, ThePackDefinitionsLoadWithTheirTextures) {
  for (const char* file :
       {"toolComplete.plist", "PhaseCompleteParticle.plist", "SkyParticle.plist", "shower_view1_particle.plist",
        "steamParticle.plist", "EatingView_OrangeFruit.plist", "RoundParticleWhenPowerApply.plist"}) {
    RefPtr<ParticleSystem> system = ParticleSystem::create(file);
    ASSERT_TRUE(system) << file;
    ASSERT_NE(system->getTexture(), nullptr) << file;
    EXPECT_FALSE(system->getTexture()->isPlaceholder()) << file;
    layer->addChild(system.get());
  }
  advance(0.25);
  // The cast holds because the layer's only children are the systems added above.
  for (Node* child : layer->getChildren())
    EXPECT_GT(static_cast<ParticleSystem*>(child)->getParticleCount(), 0u) << child->getName();
  EXPECT_FALSE(logContains("PARTICLES"));
}

}  // namespace
}  // namespace qv
