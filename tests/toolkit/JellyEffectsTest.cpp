// The jelly catalogue: lengths, absolute end scales of the Square and Circle families, first steps.
#include <gtest/gtest.h>

#include <cmath>

#include "ToolkitFixture.h"
#include "toolkit/JellyEffects.h"

using namespace qv;

namespace {

// Runs the jelly scale effects on a node and reads its scale at chosen times. On the 1280x800
// canvas the two layout units differ, so the Square family, which rests at (kPosX, kPosY), can be
// told from the Circle family, which rests at their mean on both axes. The sprite starts at the
// lopsided scale (3, 0.5), so a target worked out from the current scale instead of a fixed one
// would give a wrong result.
class JellyEffectsTest : public qvtest::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    setCanvas(1280, 800);  // POSX 1.25, POSY 800/768: the two families end apart
    sprite = Sprite::create("Indication.png");
    layer->addChild(sprite);
    sprite->setScale(3.0f, 0.5f);
  }
  // The mean is (1.25 + 1.0417) / 2, about 1.146, and serves as the rest scale on both axes for
  // the Circle family.
  static constexpr float kPosX = 1.25f, kPosY = 800.f / 768.f, kPosXY = (kPosX + kPosY) / 2;
  Sprite* sprite = nullptr;
};

using Effect = void (*)(Node*, float, float);

TEST_F(JellyEffectsTest, EachEffectLastsItsTimeAndEndsAtItsFamilysRestScale) {
  // The totals follow from t and u: BouncingJelly lasts 3t + u (0.6 + 0.3 = 0.9), SmartJelly t + u
  // (0.5 + 0.2 = 0.7), SimpleJelly and ShakingJelly 5t. The u of 9.0 shows that the last two do
  // not wait for it.
  const struct {
    const char* name;
    Effect effect;
    float t, u;
    double total;
    float endX, endY;
  } cases[] = {
      {"BouncingJelly_Square", JellyEffects::BouncingJelly_Square, 0.2f, 0.3f, 0.9, kPosX, kPosY},
      {"BouncingJelly_Square u=0", JellyEffects::BouncingJelly_Square, 0.2f, 0.0f, 0.6, kPosX, kPosY},
      {"BouncingJelly_Circle", JellyEffects::BouncingJelly_Circle, 0.2f, 0.0f, 0.6, kPosXY, kPosXY},
      {"SmartJelly_Square", JellyEffects::SmartJelly_Square, 0.5f, 0.2f, 0.7, kPosX, kPosY},
      {"SmartJelly_Circle", JellyEffects::SmartJelly_Circle, 0.5f, 0.2f, 0.7, kPosXY, kPosXY},
      {"SimpleJelly", JellyEffects::SimpleJelly, 0.1f, 9.0f, 0.5, kPosX, kPosY},
      {"ShakingJelly_Square", JellyEffects::ShakingJelly_Square, 0.1f, 9.0f, 0.5, kPosX, kPosY},
      {"ShakingJelly_Circle", JellyEffects::ShakingJelly_Circle, 0.2f, 0.0f, 1.0, kPosXY, kPosXY},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sprite->stopAllActions();
    // The previous case left the sprite at a rest scale, so the lopsided start is restored to make
    // the end scale mean something.
    sprite->setScale(3.0f, 0.5f);
    c.effect(sprite, c.t, c.u);
    // One frame short of the total the effect must still be running, which catches one that ends
    // early as well as one that ends late.
    advance(c.total - kFrame);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
    advance(kFrame);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(sprite->getScaleX(), c.endX);
    EXPECT_FLOAT_EQ(sprite->getScaleY(), c.endY);
  }
}

TEST_F(JellyEffectsTest, MenuVariantBouncesTheItemToTheSquareRest) {
  MenuItemImage* item = MenuItemImage::create("Indication.png", "Indication_Hand.png");
  layer->addChild(Menu::create(item));
  JellyEffects::BouncingJelly_Square_Menu(item, 0.1f, 0.1f);
  advance(0.2);
  EXPECT_FLOAT_EQ(item->getScaleX(), kPosX * 1.2f);
  EXPECT_FLOAT_EQ(item->getScaleY(), kPosY * 0.9f);
  // This reaches 0.4 s, the same 3t + u as the sprite version with both at 0.1.
  advance(0.2);
  EXPECT_FLOAT_EQ(item->getScaleX(), kPosX);
  EXPECT_FLOAT_EQ(item->getScaleY(), kPosY);
}

TEST_F(JellyEffectsTest, FirstStepsAreAbsoluteTargets) {
  JellyEffects::SimpleJelly(sprite, 0.1f, 0);
  advance(0.1);
  // SimpleJelly's first target is a plain 1.2 without the layout units, while ShakingJelly_Square
  // below aims at 1.2 times their mean, about 1.375.
  EXPECT_FLOAT_EQ(sprite->getScaleX(), 1.2f);
  EXPECT_FLOAT_EQ(sprite->getScaleY(), 1.2f);
  // Runs out the rest of the 5 * 0.1 = 0.5 s, so the next effect does not share the sprite with
  // this one.
  advance(0.4);

  JellyEffects::ShakingJelly_Square(sprite, 0.1f, 0);
  advance(0.1);
  EXPECT_FLOAT_EQ(sprite->getScaleX(), kPosXY * 1.2f);
  EXPECT_FLOAT_EQ(sprite->getScaleY(), kPosXY * 1.2f);
  advance(0.1);
  EXPECT_FLOAT_EQ(sprite->getScaleX(), kPosX);
  EXPECT_FLOAT_EQ(sprite->getScaleY(), kPosY * 1.2f);
  advance(0.3);

  JellyEffects::SmartJelly_Square(sprite, 0.2f, 0.1f);
  // The squash is complete at u = 0.1 s. The next check falls halfway through the 0.2 s spring
  // back.
  advance(0.1);
  EXPECT_FLOAT_EQ(sprite->getScaleY(), kPosY * 0.4f);
  advance(0.1);
  EXPECT_GT(sprite->getScaleY(), kPosY);  // the spring back overshoots
}

TEST_F(JellyEffectsTest, OnASquareCanvasSquareAndCircleVariantsAgree) {
  // At 1024x768 both units are 1 and so is their mean, which gives the two families the same
  // targets.
  setCanvas(1024, 768);
  Sprite* other = Sprite::create("Indication.png");
  layer->addChild(other);
  other->setScale(3.0f, 0.5f);
  JellyEffects::ShakingJelly_Square(sprite, 0.1f, 0);
  JellyEffects::ShakingJelly_Circle(other, 0.1f, 0);
  for (int i = 0; i < 30; ++i) {
    advance(kFrame);
    EXPECT_FLOAT_EQ(sprite->getScaleX(), other->getScaleX());
    EXPECT_FLOAT_EQ(sprite->getScaleY(), other->getScaleY());
  }
}

TEST_F(JellyEffectsTest, JumpingCircleHopsInPlaceForeverTiltingEachWay) {
  sprite->setPosition(200, 100);
  JellyEffects::Jumping_Circle(sprite, 0.5f, 0.25f);
  // The first 0.25 s is the wait u, and the next 0.25 s is half of a 0.5 s hop, which puts the
  // sprite at its peak of 10 vertical units, about 10.4 points.
  advance(0.25 + 0.25);
  EXPECT_NEAR(sprite->getPositionY(), 100 + kPosY * 10, 1e-3);  // top of the first hop
  advance(0.25);
  EXPECT_FLOAT_EQ(sprite->getPositionY(), 100);
  EXPECT_FLOAT_EQ(sprite->getRotation(), -5);
  EXPECT_FLOAT_EQ(sprite->getScaleX(), kPosX);
  EXPECT_FLOAT_EQ(sprite->getScaleY(), kPosY * 1.1f);
  advance(0.5);
  EXPECT_FLOAT_EQ(sprite->getRotation(), 5);
  EXPECT_FLOAT_EQ(sprite->getScaleX(), kPosX * 1.1f);
  EXPECT_FLOAT_EQ(sprite->getScaleY(), kPosY);
  // Many hops later the single looping action is still there and x has not drifted from 200.
  advance(100.0);
  EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
  EXPECT_FLOAT_EQ(sprite->getPositionX(), 200);
}

}  // namespace
