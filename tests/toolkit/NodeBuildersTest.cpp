// Sprite, background, button and label builders: positions, z-orders and the layer-or-not scale rule.
#include <gtest/gtest.h>

#include "ToolkitFixture.h"
#include "toolkit/NodeBuilders.h"

using namespace qv;

namespace {

// Calls the sprite, background, button and label builders and reads position, scale, parent and
// z-order from the nodes they return. No frame is advanced, because the builders attach and place
// their nodes at once. The canvas is made wider than 4:3 so that the two layout scales differ from
// each other and from 1, which lets the checks tell a swapped or missing scale from a right one.
class NodeBuildersTest : public qvtest::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    // Has to follow the base SetUp, which puts the canvas at 1024x768, where both layout scales
    // are 1.
    setCanvas(1280, 800);  // POSX 1.25, POSY 800/768
  }
  static constexpr float kPosX = 1.25f, kPosY = 800.f / 768.f;
};

TEST_F(NodeBuildersTest, ByNameOrTextureItPlacesAndAddsTheSpriteWithTheLayoutScalesOnALayer) {
  Texture* texture = TextureCache::instance().addImage("Indication.png");
  // The builder calls run while the table is being initialised, so all four sprites are on the
  // layer before the first check. Rows without a z argument expect 0.
  const struct {
    Sprite* sprite;
    Vec2 position;
    int z;
  } cases[] = {
      {createSprite(layer, "Indication.png", {10, 20}), {10, 20}, 0},
      {createSprite(layer, "Indication.png", {50, 60}, 7), {50, 60}, 7},
      {createSprite(layer, "Indication.png", {70, 80}, -3), {70, 80}, -3},
      {createSprite(layer, texture, {90, 100}), {90, 100}, 0},
  };
  for (const auto& c : cases) {
    ASSERT_NE(c.sprite, nullptr);
    EXPECT_EQ(c.sprite->getParent(), layer);
    EXPECT_EQ(c.sprite->getPosition(), c.position);
    EXPECT_EQ(c.sprite->getLocalZOrder(), c.z);
    EXPECT_FLOAT_EQ(c.sprite->getScaleX(), kPosX);
    EXPECT_FLOAT_EQ(c.sprite->getScaleY(), kPosY);
  }
  // Row 3 is the one built from a texture, and it must share that very object.
  EXPECT_EQ(cases[3].sprite->getTexture(), texture);
  EXPECT_EQ(cases[0].sprite->getImageName(), "Indication.png");
}

TEST_F(NodeBuildersTest, UnderAnyOtherNodeTheSpriteKeepsScaleOneAndInheritsItsParents) {
  // This parent carries the layout scale itself. A child scaled again would show at 1.25 * 1.25 =
  // 1.5625 times its width.
  Sprite* parentSprite = createSprite(layer, "Indication.png", {0, 0});
  Node* plainNode = Node::create();
  layer->addChild(plainNode);
  for (Node* parent : {static_cast<Node*>(parentSprite), plainNode, static_cast<Node*>(scene)}) {
    Sprite* child = createSprite(parent, "Indication_Hand.png", {5, 5}, 2);
    EXPECT_EQ(child->getParent(), parent);
    EXPECT_EQ(child->getScaleX(), 1.0f);
    EXPECT_EQ(child->getScaleY(), 1.0f);
  }
}

TEST_F(NodeBuildersTest, ANullParentIsLoggedAndNothingIsAdded) {
  Sprite* sprite = createSprite(nullptr, "Indication.png", {1, 2});
  // The sprite is still created and returned; it just has no parent.
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getParent(), nullptr);
  EXPECT_FALSE(logcapture::take().empty());
}

TEST_F(NodeBuildersTest, BackgroundUsesTheTallImageAtScaleOneOnlyOnTallScreens) {
  const struct {
    bool tallScreen;
    const char* tallFile;
    const char* shown;
    float sx, sy;
  } cases[] = {
      {false, "Tall.png", "Wide.png", kPosX, kPosY},
      {true, nullptr, "Wide.png", kPosX, kPosY},
      {true, "Tall.png", "Tall.png", 1, 1},
  };
  for (const auto& c : cases) {
    isIphone5 = c.tallScreen;
    Sprite* background = createBackground(layer, "Wide.png", c.tallFile);
    EXPECT_EQ(background->getImageName(), c.shown);
    // Half of the 1280x800 canvas.
    EXPECT_EQ(background->getPosition(), Vec2(640, 400));
    EXPECT_FLOAT_EQ(background->getScaleX(), c.sx);
    EXPECT_FLOAT_EQ(background->getScaleY(), c.sy);
    EXPECT_EQ(background->getParent(), layer);
  }
}

TEST_F(NodeBuildersTest, ButtonSitsAloneInAMenuAtTheGivenPoint) {
  int taps = 0;
  MenuItemImage* item = createButton(layer, "Indication.png", "Indication_Hand.png", [&](Node*) { ++taps; }, 300, 200);
  auto* menu = dynamic_cast<Menu*>(item->getParent());
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->getParent(), layer);
  EXPECT_EQ(menu->getLocalZOrder(), 0);
  EXPECT_EQ(menu->getPosition(), Vec2(300, 200));
  EXPECT_EQ(menu->getChildrenCount(), 1u);
  EXPECT_FLOAT_EQ(item->getScaleX(), kPosX);
  EXPECT_FLOAT_EQ(item->getScaleY(), kPosY);
  item->activate();
  EXPECT_EQ(taps, 1);
}

TEST_F(NodeBuildersTest, LabelCarriesItsAnchorColourTagAndZOrder) {
  Label* label = createLabel(layer, "Hello", "Arial", 30, 100, 50, Color3B{255, 0, 0}, 42);
  EXPECT_EQ(label->getString(), "Hello");
  // Neither the anchor nor the z-order of 1 is passed in; both come from the builder.
  EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.7f));
  EXPECT_EQ(label->getPosition(), Vec2(100, 50));
  EXPECT_FLOAT_EQ(label->getScaleX(), kPosX);
  EXPECT_FLOAT_EQ(label->getScaleY(), kPosY);
  EXPECT_EQ(label->getColor(), (Color3B{255, 0, 0}));
  EXPECT_EQ(label->getTag(), 42);
  EXPECT_EQ(label->getLocalZOrder(), 1);
  EXPECT_EQ(label->getParent(), layer);
}

}  // namespace
