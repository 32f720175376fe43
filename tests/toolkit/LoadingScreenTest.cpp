// The loading overlay: its three tagged nodes, the title per language and removal.
#include <gtest/gtest.h>

#include "ToolkitFixture.h"
#include "toolkit/LoadingScreen.h"

using namespace qv;

namespace {

// Adds the loading overlay to a layer, finds its background, wheel and title by tag, and checks
// them before removing them again. Language and screen shape are globals that the tests set before
// AddLoadingScreen, since they decide which title is used and how wide the background is.
class LoadingScreenTest : public qvtest::ToolkitTest {
 protected:
  Sprite* child(int tag) { return layer->getChildByTagAs<Sprite>(tag); }
};

TEST_F(LoadingScreenTest, OverlayCoversTheScreenWithASpinningWheelAndTheTitle) {
  LanguageID = 19;
  AddLoadingScreen(layer);
  Sprite* background = child(kLoadingBackgroundTag);
  Sprite* wheel = child(kLoadingWheelTag);
  Sprite* title = child(kLoadingTitleTag);
  ASSERT_TRUE(background && wheel && title);
  EXPECT_EQ(background->getImageName(), "Loading_Bgipad.png");
  EXPECT_EQ(background->getLocalZOrder(), 455564566);
  EXPECT_EQ(wheel->getImageName(), "Loading_Loading.png");
  EXPECT_EQ(title->getImageName(), "Title_French.png");
  for (Sprite* s : {background, wheel, title}) EXPECT_EQ(s->getPosition(), Vec2(512, 384));
  // Both drawn above the background.
  const auto& order = layer->getChildren();
  EXPECT_EQ(order.front(), background);
  advance(0.5);
  // 100 degrees in 0.5 s means the wheel turns at 200 degrees a second.
  EXPECT_FLOAT_EQ(wheel->getRotation(), 100);
}

TEST_F(LoadingScreenTest, TitleFollowsTheLanguageAndOtherLanguagesShowNone) {
  const struct {
    int id;
    const char* title;
  } cases[] = {{54, "Title_Chinese(Simplified).png"},
               {13, "Main_Title_Kids.png"},
               {2, "Title_Arabic.png"},
               {21, "Title_Hindi.png"},
               {38, nullptr}};
  for (const auto& c : cases) {
    LanguageID = c.id;
    AddLoadingScreen(layer);
    Sprite* title = child(kLoadingTitleTag);
    if (c.title) {
      ASSERT_NE(title, nullptr) << c.id;
      EXPECT_EQ(title->getImageName(), c.title);
    } else {
      EXPECT_EQ(title, nullptr) << c.id;
    }
    RemoveLoadingScreen(layer);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
  }
}

TEST_F(LoadingScreenTest, SmallAndTallScreensWidenTheBackground) {
  // The small screen setting wins when both are set: the last case expects 1.15, not 1.3. Only the
  // width is stretched.
  const struct {
    bool small, tall;
    float scaleX;
  } cases[] = {{false, false, 1.0f}, {true, false, 1.15f}, {false, true, 1.3f}, {true, true, 1.15f}};
  for (const auto& c : cases) {
    isIphone = c.small;
    isIphone5 = c.tall;
    AddLoadingScreen(layer);
    EXPECT_FLOAT_EQ(child(kLoadingBackgroundTag)->getScaleX(), c.scaleX);
    EXPECT_FLOAT_EQ(child(kLoadingBackgroundTag)->getScaleY(), 1.0f);
    RemoveLoadingScreen(layer);
  }
}

TEST_F(LoadingScreenTest, RemovalTakesOnlyWhatIsThere) {
  LanguageID = 0;  // no title
  Node* other = Node::create();
  layer->addChild(other);
  AddLoadingScreen(layer);
  RemoveLoadingScreen(layer);
  // The second call finds none of the tagged nodes and must leave the unrelated child alone.
  RemoveLoadingScreen(layer);
  ASSERT_EQ(layer->getChildrenCount(), 1u);
  EXPECT_EQ(layer->getChildren().front(), other);
}

}  // namespace
