// Nodes as they appear on the canvas: sprites, colour layers, labels, draw order and transitions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <tuple>

#include "engine/director/Screenshot.h"
#include "engine/render/PixelProbe.h"
#include "support/EngineFixture.h"

using qv::Color4B;
using qvtest::solidTexture;

namespace {

// Rows are stored from the top while y counts up from the bottom, as node positions do. On a
// canvas 768 high, y 0 reads row 767 and y 767 reads row 0. The point must lie inside the picture,
// as nothing checks it.
Color4B at(const qv::image::Pixels& px, int x, int y) {
  const uint8_t* p = &px.rgba[(size_t(px.height - 1 - y) * size_t(px.width) + size_t(x)) * 4];
  return {p[0], p[1], p[2], p[3]};
}

// What the canvas shows where nothing has been drawn.
constexpr Color4B kBlack{0, 0, 0, 255};

class NodeDrawingTest : public qvtest::EngineTest {
 protected:
  // Without a parent the sprite goes straight into the scene. The parent holds it, so the returned
  // pointer is for use while the sprite stays there.
  qv::Sprite* sprite(qv::Texture* texture, float x, float y, int z = 0, qv::Node* parent = nullptr) {
    qv::Sprite* s = qv::Sprite::createWithTexture(texture);
    s->setPosition(x, y);
    (parent ? parent : scene)->addChild(s, z);
    return s;
  }
};

TEST_F(NodeDrawingTest, RotatedMirroredScaledSpriteCoversThePixelsItsBoundingBoxSays) {
  // Inside a squeezed layer, as the levels draw: x scale 0.8 about the canvas centre.
  qv::Layer* layer = qv::Layer::create();
  layer->setScaleX(0.8f);
  scene->addChild(layer);
  qv::Sprite* s = sprite(solidTexture(60, 30, Color4B{255, 255, 255, 255}), 400, 300, 0, layer);
  s->setScale(-1.5f, 2.f);
  s->setRotation(25);
  // The sprite's box is in the layer's space, so it takes the layer's own transform to bring it to
  // canvas pixels.
  const qv::Rect box = layer->nodeToParentTransform().applyToRect(s->getBoundingBox());

  const qv::image::Pixels px = qv::renderCanvas();
  qvtest::expectFillsBox(qvtest::coverage(px.width, px.height, [&](int x, int y) { return at(px, x, y).r == 255; }),
                         box);
}

// Quarter turns leave an edge slope of about 4e-8 in float (cos 90), which must count as level.
struct Turn {
  float degrees;
  bool mirrored;
};
// GoogleTest finds this by argument type, so it must stay in the same namespace as Turn; without
// it a failure would show the value's raw bytes.
void PrintTo(const Turn& t, std::ostream* os) { *os << t.degrees << (t.mirrored ? " mirrored" : ""); }
constexpr Turn kTurns[] = {{0, false}, {90, false}, {180, false}, {270, false}, {-90, false}, {90, true}};
constexpr float kLayerScalesX[] = {0.8f, 1.f, 1.152f};

// Test names may hold only letters, digits and underscores, so the sign becomes a word and the
// scale is given in thousandths: -90 degrees at 0.8 is Minus90_LayerX800. The names must also
// differ from one another, which the mirrored suffix ensures for the two turns of 90.
std::string turnName(const ::testing::TestParamInfo<std::tuple<Turn, float>>& info) {
  const Turn turn = std::get<0>(info.param);
  return (turn.degrees < 0 ? "Minus" : "") + std::to_string(int(std::abs(turn.degrees))) +
         (turn.mirrored ? "Mirrored" : "") + "_LayerX" + std::to_string(std::lround(std::get<1>(info.param) * 1000));
}

class TurnedSpriteTest : public NodeDrawingTest, public ::testing::WithParamInterface<std::tuple<Turn, float>> {};

TEST_P(TurnedSpriteTest, FillsItsBoundingBoxExactly) {
  const auto [turn, layerScaleX] = GetParam();
  qv::Layer* layer = qv::Layer::create();
  layer->setScaleX(layerScaleX);
  scene->addChild(layer);
  // As tall as the language popup's box once turned.
  qv::Sprite* s = sprite(solidTexture(640, 300, Color4B{255, 255, 255, 255}), 512, 384, 0, layer);
  s->setRotation(turn.degrees);
  if (turn.mirrored) s->setScaleX(-1);
  const qv::Rect box = layer->nodeToParentTransform().applyToRect(s->getBoundingBox());

  const qv::image::Pixels px = qv::renderCanvas();
  const qvtest::Coverage c = qvtest::coverage(px.width, px.height, [&](int x, int y) { return at(px, x, y).r == 255; });
  qvtest::expectFillsBox(c, box);
  // The box alone would not show a gap inside it, so the area is compared too. The slack is one
  // row plus one column: unturned at layer scale 1, 192000 pixels give or take 940.
  EXPECT_NEAR(c.pixels, box.size.width * box.size.height, box.size.width + box.size.height)
      << "no rows or columns lost";
}

// Six turns by three layer scales make 18 tests.
INSTANTIATE_TEST_SUITE_P(QuarterTurns, TurnedSpriteTest,
                         ::testing::Combine(::testing::ValuesIn(kTurns), ::testing::ValuesIn(kLayerScalesX)), turnName);

TEST_F(NodeDrawingTest, FlippedSpriteShowsItsTextureMirrored) {
  qv::Texture* t = solidTexture(2, 1, Color4B{255, 0, 0, 255});
  qvtest::setTexel(*t, 1, 0, Color4B{0, 0, 255, 255});
  // A 2 by 1 sprite centred here covers x 100 to 102 and y 100 to 101, so each texel falls on one
  // whole pixel and no blending blurs the colours.
  qv::Sprite* s = sprite(t, 101, 100.5f);
  EXPECT_EQ(at(qv::renderCanvas(), 100, 100), (Color4B{255, 0, 0, 255}));
  s->setFlippedX(true);
  EXPECT_EQ(at(qv::renderCanvas(), 100, 100), (Color4B{0, 0, 255, 255}));
  EXPECT_EQ(at(qv::renderCanvas(), 101, 100), (Color4B{255, 0, 0, 255}));
}

// Opacity and colour multiply: 200 x 128 / 255 is about 100 for red, and blue takes the factor 128
// / 255 once more, giving about 50. The result is over black, so nothing shows through to add to
// it.
TEST_F(NodeDrawingTest, OpacityAndColourTintTheSprite) {
  qv::Sprite* s = sprite(solidTexture(10, 10, Color4B{200, 200, 200, 255}), 50, 50);
  s->setOpacity(128);
  s->setColor(qv::Color3B{255, 0, 128});
  const Color4B got = at(qv::renderCanvas(), 50, 50);
  EXPECT_NEAR(got.r, 200 * 128 / 255.f, 1);
  EXPECT_EQ(got.g, 0);
  EXPECT_NEAR(got.b, 200 * 128 / 255.f * 128 / 255.f, 1);
}

TEST_F(NodeDrawingTest, ChildrenDrawByZThenArrivalAndInvisibleNodesDrawNothing) {
  qv::Sprite* red = sprite(solidTexture(10, 10, Color4B{255, 0, 0, 255}), 50, 50, 3);
  qv::Sprite* green = sprite(solidTexture(10, 10, Color4B{0, 255, 0, 255}), 50, 50, 3);
  EXPECT_EQ(at(qv::renderCanvas(), 50, 50), (Color4B{0, 255, 0, 255})) << "equal z: the later one on top";
  // The value is the one it already has, yet setting it counts as a new arrival among equals.
  red->setLocalZOrder(3);
  EXPECT_EQ(at(qv::renderCanvas(), 50, 50), (Color4B{255, 0, 0, 255})) << "re-set z moves it to the front";
  red->setVisible(false);
  EXPECT_EQ(at(qv::renderCanvas(), 50, 50), (Color4B{0, 255, 0, 255}));
  green->setVisible(false);
  EXPECT_EQ(at(qv::renderCanvas(), 50, 50), kBlack);
}

TEST_F(NodeDrawingTest, ColourLayerFillsItsSizeWithItsColourAndOpacity) {
  qv::LayerColor* layer = qv::LayerColor::create(Color4B{255, 0, 0, 128}, 100, 50);
  // The position is the layer's lower left corner, so it covers x 10 to 109 and y 20 to 69. The
  // checks take the last pixel inside and the first beyond on each axis.
  layer->setPosition(10, 20);
  scene->addChild(layer);
  const qv::image::Pixels px = qv::renderCanvas();
  EXPECT_NEAR(at(px, 10, 20).r, 128, 1);
  EXPECT_NEAR(at(px, 109, 69).r, 128, 1);
  EXPECT_EQ(at(px, 110, 69), kBlack);
  EXPECT_EQ(at(px, 109, 70), kBlack);
}

TEST_F(NodeDrawingTest, FadeTransitionDarkensTowardsItsMiddle) {
  // Both scenes are plain white, so any darkness in the canvas comes from the transition itself.
  sprite(solidTexture(1024, 768, Color4B{255, 255, 255, 255}), 512, 384);
  qv::Scene* next = qv::Scene::create();
  qv::Sprite* white = qv::Sprite::createWithTexture(solidTexture(1024, 768, Color4B{255, 255, 255, 255}));
  white->setPosition(512, 384);
  next->addChild(white);
  director()->replaceScene(qv::TransitionFade::create(1.0f, next));
  director()->stepFrame();
  const uint8_t early = at(qv::renderCanvas(), 300, 300).r;
  // With the one frame before it, this lands just short of the half second where the fade is
  // darkest.
  advance(0.45);
  const uint8_t middle = at(qv::renderCanvas(), 300, 300).r;
  EXPECT_GT(early, 200);
  EXPECT_LT(middle, 40);
  // Well past the end of the transition, the new scene must show at full brightness.
  advance(1.0);
  EXPECT_EQ(at(qv::renderCanvas(), 300, 300).r, 255);
}

TEST_F(NodeDrawingTest, ScreenshotIsAPngOfTheDesignCanvas) {
  // Centred at (5, 763), the square reaches x 0 and y 768, the canvas's top left corner, which is
  // also the first pixel of a PNG.
  sprite(solidTexture(10, 10, Color4B{255, 0, 0, 255}), 5, 763);
  const std::string path = testing::TempDir() + "/screenshot-test.png";
  ASSERT_TRUE(qv::saveScreenshot(path));
  auto png = qv::image::loadPng(path);
  ASSERT_TRUE(png);
  EXPECT_EQ(png->width, 1024);
  EXPECT_EQ(png->height, 768);
  EXPECT_EQ(png->rgba[0], 255) << "the red square sits at the top left";
  EXPECT_EQ(png->rgba[1], 0);
  // A path that cannot be written is reported by the return value.
  EXPECT_FALSE(qv::saveScreenshot("/nonexistent-dir/shot.png"));
}

TEST_F(NodeDrawingTest, CanvasStretchesToTheFrameExactly) {
  qv::Texture* canvas = solidTexture(4, 2, Color4B{0, 0, 0, 255});
  qvtest::setTexel(*canvas, 0, 0, Color4B{255, 0, 0, 255});
  // Each axis has its own ratio, 100 across and 50 down, so the picture is stretched without
  // keeping its proportions.
  const qv::image::Pixels frame = qv::stretchToFrame(*canvas, 400, 100);
  ASSERT_EQ(frame.width, 400);
  ASSERT_EQ(frame.height, 100);
  EXPECT_EQ(frame.rgba[0], 255) << "the top left texel fills the frame's top left";
  EXPECT_EQ(at(frame, 399, 0), kBlack);
}

}  // namespace
