// Layout tables: a row builds its sprite with every setting it names, positions
// are read the three ways the screens write them, and hit tests answer with the
// first row that holds the point.
#include <gtest/gtest.h>

#include <array>

#include "ToolkitFixture.h"
#include "toolkit/Layout.h"

using namespace qv;

namespace {

class LayoutTest : public qvtest::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    // The canvas is wider than 1024x768 by 1280/1024 and taller by 800/768. The two factors
    // differ, so a mixed-up axis shows in the results.
    setCanvas(1280, 800);  // POSX 1.25, POSY 800/768
  }
  static constexpr float kPosX = 1.25f, kPosY = 800.f / 768.f;
};

TEST_F(LayoutTest, PositionsAreReadInUnitsCutToWholePointsOrPlain) {
  const Vec2 p{233.464f, 82.384f};
  EXPECT_EQ(position(Coords::Units, p), Vec2(kPosX * p.x, kPosY * p.y));
  EXPECT_EQ(position(Coords::CutUnits, p), Vec2(291, 85));  // 291.83 and 85.8 cut, not rounded
  EXPECT_EQ(position(Coords::Plain, p), p);
}

TEST_F(LayoutTest, NumberedFilesKeepTheirWholeName) {
  EXPECT_EQ(numberedFile("Phs4_Char_Hair%d.png", 11), "Phs4_Char_Hair11.png");
  // The result is 125 characters long, so a formatter with a short fixed buffer would cut it.
  const std::string longName(120, 'x');
  EXPECT_EQ(numberedFile((longName + "%d.png").c_str(), 7), longName + "7.png");
}

TEST_F(LayoutTest, ARowSetsEverythingItNames) {
  // Only name, image and position are given; the checks below pin the defaults for the rest. The
  // layout scale applies even though the row names no scale.
  Sprite* plain = addSprite(layer, {"plain", "Indication.png", {10, 20}});
  EXPECT_EQ(plain->getName(), "plain");
  EXPECT_EQ(plain->getPosition(), Vec2(kPosX * 10, kPosY * 20));
  EXPECT_FLOAT_EQ(plain->getScaleX(), kPosX);
  EXPECT_FLOAT_EQ(plain->getScaleY(), kPosY);
  EXPECT_EQ(plain->getTag(), -1);
  EXPECT_EQ(plain->getOpacity(), 255);
  EXPECT_TRUE(plain->isVisible());

  // Coords::Plain affects the position alone: 5 - 130 = -125 and 6 + 2 = 8 are taken as they
  // stand, while the scale is still multiplied by the layout factors, 1.25 * 0.7 = 0.875 across. A
  // negative scale keeps its sign.
  Sprite* full = addSprite(layer, {.name = "full",
                                   .image = "Indication.png",
                                   .at = {5, 6},
                                   .z = 17,
                                   .coords = Coords::Plain,
                                   .scale = {0.7f, -0.5f},
                                   .tag = 10,
                                   .anchor = {0.8f, 0.2f},
                                   .rotation = -50,
                                   .opacity = 150,
                                   .visible = false,
                                   .shift = {-130, 2}});
  EXPECT_EQ(full->getPosition(), Vec2(5 - 130, 6 + 2));
  EXPECT_EQ(full->getLocalZOrder(), 17);
  EXPECT_FLOAT_EQ(full->getScaleX(), kPosX * 0.7f);
  EXPECT_FLOAT_EQ(full->getScaleY(), kPosY * -0.5f);
  EXPECT_EQ(full->getTag(), 10);
  EXPECT_EQ(full->getAnchorPoint(), Vec2(0.8f, 0.2f));
  EXPECT_FLOAT_EQ(full->getRotation(), -50);
  EXPECT_EQ(full->getOpacity(), 150);
  EXPECT_FALSE(full->isVisible());

  // The shift is added after the conversion and is not scaled itself: 1.25 * 10 - 130 = -117.5
  // across, where scaling the sum would give -150.
  Sprite* shifted =
      addSprite(layer, {.name = "shifted", .image = "Indication.png", .at = {10, 20}, .shift = {-130, 30}});
  EXPECT_EQ(shifted->getPosition(), Vec2(kPosX * 10 - 130, kPosY * 20 + 30));

  // Uniform scaling uses the mean of the two factors on both axes, so the image keeps its
  // proportions: (1.25 + 1.0417) / 2 is about 1.1458, and half of that about 0.573.
  Sprite* uniform = addSprite(
      layer,
      {.name = "uniform", .image = "Indication.png", .at = {0, 0}, .scale = {0.5f, 0.5f}, .scaling = Scaling::Uniform});
  EXPECT_FLOAT_EQ(uniform->getScaleX(), 0.5f * (kPosX + kPosY) / 2);
  EXPECT_FLOAT_EQ(uniform->getScaleY(), 0.5f * (kPosX + kPosY) / 2);

  Sprite* plainScale = addSprite(layer, {.name = "plainScale",
                                         .image = "Indication.png",
                                         .at = {0, 0},
                                         .scale = {0.1f, 0.1f},
                                         .scaling = Scaling::Plain});
  EXPECT_FLOAT_EQ(plainScale->getScaleX(), 0.1f);  // on a layer, still as given
  EXPECT_FLOAT_EQ(plainScale->getScaleY(), 0.1f);

  // The parent already carries the layout scale from its own row, so multiplying it into the child
  // again would apply it twice on screen.
  Sprite* child = addSprite(plain, {.name = "child", .image = "Indication.png", .at = {1, 1}, .scale = {2, 3}});
  EXPECT_FLOAT_EQ(child->getScaleX(),
                  2);  // under a sprite the layout scale is inherited, not set
  EXPECT_FLOAT_EQ(child->getScaleY(), 3);
}

// Receives the sprites of the table below; a row reaches its member through QV_FIELD.
struct Holder {
  Sprite* first = nullptr;
  Sprite* second = nullptr;
};

// A row with a field stores its sprite there and, naming none itself, takes the field's name. A
// row without a field still adds its sprite to the layer, hence three children for two fields.
TEST_F(LayoutTest, TablesFillTheirFieldsAndRowsNameEachSpriteByIndex) {
  Holder holder;
  static const SpriteField<Holder> kTable[] = {
      {QV_FIELD(Holder, first), .row = {.image = "Indication.png", .at = {1, 2}}},
      {.row = {.name = "unkept", .image = "Indication.png", .at = {3, 4}}},
      {QV_FIELD(Holder, second), .row = {.image = "Indication.png", .at = {5, 6}, .z = 3}},
  };
  addSprites<Holder>(&holder, layer, kTable);
  ASSERT_NE(holder.first, nullptr);
  EXPECT_EQ(holder.first->getName(), "first");
  EXPECT_EQ(holder.second->getLocalZOrder(), 3);
  EXPECT_EQ(layer->getChildren().size(), 3u);

  const std::array<Vec2, 3> points = {{{10, 10}, {20, 20}, {30, 30}}};
  // One row serves for three sprites: each takes its position from the points, converted like a
  // row's own, and its name from the row's name plus an index counted from 0.
  const std::vector<Sprite*> drops = addSpriteRow(layer, {"waterDrops", "Indication.png", {}, 16}, points);
  ASSERT_EQ(drops.size(), 3u);
  EXPECT_EQ(drops[2]->getName(), "waterDrops2");
  EXPECT_EQ(drops[1]->getPosition(), Vec2(kPosX * 20, kPosY * 20));
  EXPECT_EQ(drops[0]->getLocalZOrder(), 16);
}

TEST_F(LayoutTest, TheFirstNodeOrBoxHoldingThePointAnswers) {
  Sprite* low = addSprite(layer, {"low", "Indication.png", {100, 100}, 0, Coords::Plain});
  Sprite* over = addSprite(layer, {"over", "Indication.png", {101, 101}, 0, Coords::Plain});
  // The null entry is skipped but keeps its place, so a hit on low answers 1, not 0.
  const std::vector<Sprite*> nodes = {nullptr, low, over};
  EXPECT_EQ(firstHit(nodes, Vec2(100, 100)),
            1);  // both hold it; the earlier row wins
  EXPECT_EQ(firstHit(nodes, Vec2(-500, -500)), -1);

  // The boxes span 0 to 10 and 5 to 15 on both axes: (7, 7) lies in both and the earlier wins,
  // (12, 12) lies in the second alone, and (20, 20) in neither.
  const std::array<Rect, 2> boxes = {{{0, 0, 10, 10}, {5, 5, 10, 10}}};
  EXPECT_EQ(firstHit(boxes, Vec2(7, 7)), 0);
  EXPECT_EQ(firstHit(boxes, Vec2(12, 12)), 1);
  EXPECT_EQ(firstHit(boxes, Vec2(20, 20)), -1);
}

// A stand-alone target for tap rows: taps logs the handlers in the order they ran, and bReady
// switches b's row on and off.
struct Buttons {
  Sprite* a = nullptr;
  Sprite* b = nullptr;
  bool bReady = true;
  std::vector<char> taps;
  void tapA() { taps.push_back('a'); }
  void tapB() { taps.push_back('b'); }
  bool readyB() const { return bReady; }
};

TEST_F(LayoutTest, TapRowsRunTheFirstReadyHitOrEveryReadyHit) {
  Buttons buttons;
  buttons.a = addSprite(layer, {"a", "Indication.png", {100, 100}, 0, Coords::Plain});
  buttons.b = addSprite(layer, {"b", "Indication.png", {100, 100}, 0, Coords::Plain});
  // Both sprites sit on the same point, so row order and readiness decide who answers. The row for
  // a names no condition and counts as ready.
  static constexpr TapRow<Buttons> kRows[] = {{&Buttons::b, &Buttons::tapB, &Buttons::readyB},
                                              {&Buttons::a, &Buttons::tapA}};
  // The extra parentheses keep the macro from splitting its argument at the comma between the
  // template arguments.
  EXPECT_TRUE((tapFirst<Buttons, Sprite>(&buttons, kRows, {100, 100})));
  buttons.bReady = false;
  // With b not ready the tap falls through to a instead of stopping at the first sprite hit.
  EXPECT_TRUE((tapFirst<Buttons, Sprite>(&buttons, kRows, {100, 100})));
  EXPECT_FALSE((tapFirst<Buttons, Sprite>(&buttons, kRows, {-500, 0})));
  buttons.bReady = true;
  tapEvery<Buttons, Sprite>(&buttons, kRows, {100, 100});
  // The first two taps log b, then a; the miss logs nothing; tapEvery runs both rows in table
  // order and adds b and a.
  EXPECT_EQ(buttons.taps, (std::vector<char>{'b', 'a', 'b', 'a'}));
}

}  // namespace
