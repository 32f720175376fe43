// The screens by name: every screen of the game is there under its class name, each level under its
// number as well, and a name or number that is wrong or taken is logged without harm.
#include "app/SceneRegistry.h"
#include "support/GameFixture.h"

namespace {

class SceneRegistryTest : public qvtest::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    launch();
    qv::logcapture::clear();
  }
  // The class of the layer a new scene of `scene` shows, after it is run.
  std::string shownClass(qv::Scene* scene) {
    if (!scene) return "(none)";
    director()->replaceScene(scene);
    director()->stepFrame();
    return runningLayerClass();
  }
};

TEST_F(SceneRegistryTest, EveryScreenIsBuiltByItsName) {
  const std::vector<std::string> screens = {"DressUp_View", "LanguageSelection",     "MakeUp_View",
                                            "Main_Screen",  "SplashActivity",        "Spa_View",
                                            "level_select", "phase_1_hidden_objects"};
  std::vector<std::string> sorted = screens;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sceneNames(), sorted);
  for (const std::string& name : screens) EXPECT_EQ(shownClass(sceneNamed(name)), name);
}

TEST_F(SceneRegistryTest, LevelsAreNumberedOneToFourInPlayingOrder) {
  const char* const inOrder[] = {"Spa_View", "MakeUp_View", "DressUp_View", "phase_1_hidden_objects"};
  ASSERT_EQ(levelCount(), int(std::size(inOrder)));
  for (int level = 1; level <= levelCount(); ++level)
    EXPECT_EQ(shownClass(levelScene(level)), inOrder[level - 1]) << level;
}

TEST_F(SceneRegistryTest, WrongOrTakenNamesAreLoggedAndChangeNothing) {
  EXPECT_EQ(sceneNamed("Title_Screen"), nullptr);
  EXPECT_TRUE(logged("SCREEN: no screen named \"Title_Screen\""));
  EXPECT_FALSE(registerScene("Main_Screen", [] { return qv::Scene::create(); }));
  EXPECT_FALSE(registerLevel(2, "Another_View", [] { return qv::Scene::create(); }));
  EXPECT_FALSE(registerLevel(0, "Level_Zero", [] { return qv::Scene::create(); }));
  EXPECT_EQ(qv::logcapture::peek().size(), 4u);
  EXPECT_EQ(shownClass(sceneNamed("Main_Screen")), "Main_Screen");
  EXPECT_EQ(shownClass(levelScene(2)), "MakeUp_View");
  EXPECT_EQ(levelCount(), 4);
}

}  // namespace
