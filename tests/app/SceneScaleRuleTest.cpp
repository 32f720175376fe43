// Every scene change gives the incoming scene the stored vertical scale.
#include "app/StoredKeys.h"
#include "support/GameFixture.h"

namespace {

// Replaces, fades, pushes and pops scenes and checks the vertical scale on both sides of each
// change. The incoming scene takes the ratio stored at that moment; the outgoing one loses its
// running actions and returns to 1. The ratio of 0.9 is stored after launch(), which leaves it at
// 1.0.
class SceneScaleRuleTest : public qvtest::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    launch();
    store()->setFloat(kScaleRatio, 0.9f);
    store()->flush();
  }
};

TEST_F(SceneScaleRuleTest, ReplacedSceneIsDrawnAtTheStoredScaleFromItsFirstFrame) {
  qv::Scene* outgoing = director()->getRunningScene();
  outgoing->setScaleY(0.7f);
  // Left running, this two-second action would go on changing the scale after the reset to 1.
  outgoing->runAction(qv::ScaleTo::create(2.0f, 1.0f, 0.5f));
  qv::Scene* next = qv::Scene::create();
  director()->replaceScene(next);
  // Checked before any frame is stepped: the scale is set during replaceScene() itself.
  EXPECT_FLOAT_EQ(next->getScaleY(), 0.9f);
  EXPECT_EQ(outgoing->getNumberOfRunningActions(), 0u);
  EXPECT_FLOAT_EQ(outgoing->getScaleY(), 1.0f);
  director()->stepFrame();
  EXPECT_EQ(director()->getRunningScene(), next);
  EXPECT_FLOAT_EQ(next->getScaleY(), 0.9f);
}

TEST_F(SceneScaleRuleTest, SceneBehindATransitionAndAPushedSceneGetTheScaleToo) {
  qv::Scene* faded = qv::Scene::create();
  // The director receives the transition, so the scale has to reach the scene inside it.
  director()->replaceScene(qv::TransitionFade::create(1.0f, faded));
  EXPECT_FLOAT_EQ(faded->getScaleY(), 0.9f);
  advance(1.1);
  EXPECT_EQ(director()->getRunningScene(), faded);

  // A different ratio shows that the store is read again at each change.
  store()->setFloat(kScaleRatio, 0.8f);
  qv::Scene* pushed = qv::Scene::create();
  director()->pushScene(pushed);
  EXPECT_FLOAT_EQ(pushed->getScaleY(), 0.8f);
  EXPECT_FLOAT_EQ(faded->getScaleY(), 1.0f);
}

TEST_F(SceneScaleRuleTest, PoppingIsAChangeLikeAnyOther) {
  qv::Scene* below = director()->getRunningScene();
  qv::Scene* pushed = qv::Scene::create();
  director()->pushScene(pushed);
  director()->stepFrame();
  pushed->runAction(qv::ScaleTo::create(2.0f, 1.0f, 0.5f));
  store()->setFloat(kScaleRatio, 0.7f);
  director()->popScene();
  // This scene was shown before the ratio changed, so returning to it must apply the new 0.7.
  EXPECT_FLOAT_EQ(below->getScaleY(), 0.7f);
  EXPECT_EQ(pushed->getNumberOfRunningActions(), 0u);
  EXPECT_FLOAT_EQ(pushed->getScaleY(), 1.0f);
  director()->stepFrame();
  EXPECT_EQ(director()->getRunningScene(), below);
  EXPECT_FLOAT_EQ(below->getScaleY(), 0.7f);
}

}  // namespace
