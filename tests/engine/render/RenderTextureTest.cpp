/*
 * Tests drawing nodes into an off-screen canvas, reading and saving its pixels, and compositing it
 * into a scene. The mask tests build a layered level, copy part of it into the canvas, erase alpha
 * along a line and then render the scene to see which layer shows through. The others use small
 * targets to pin down row order, premultiplied colour, PNG output, blending and placement. Drawing
 * into a target happens between its begin and end calls, and pixels are read after end.
 */
#include "engine/render/RenderTexture.h"

#include <gtest/gtest.h>

#include "engine/director/Screenshot.h"
#include "engine/render/PixelProbe.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

using qv::BlendFunc;
using qv::Color4B;
using qv::ColorMask;
using qvtest::solidTexture;

namespace {

// All three are opaque and distinct, so an exact match on a probed pixel tells which layer is on
// top.
constexpr Color4B kBackground{90, 90, 90, 255}, kFace{20, 40, 220, 255}, kMask{30, 200, 60, 255};

// The canvas pixel at canvas point (x, y), origin bottom left.
Color4B at(const qv::image::Pixels& px, int x, int y) {
  // Rows are stored top first while y counts from the bottom, so in a 768-row image y = 0 reads
  // row 767.
  const uint8_t* p = &px.rgba[(size_t(px.height - 1 - y) * size_t(px.width) + size_t(x)) * 4];
  return {p[0], p[1], p[2], p[3]};
}

// x and y place the sprite's centre: a 40x5 texture at (20, 27.5) covers x 0..40 and y 25..30.
qv::Sprite* sprite(qv::Node* parent, qv::Texture* texture, float x, float y, int z) {
  qv::Sprite* s = qv::Sprite::createWithTexture(texture);
  s->setPosition(x, y);
  parent->addChild(s, z);
  return s;
}

// The painting set-up of the spa level in miniature: a face, a mask drawn under a canvas that holds a
// picture of the clean face, and an eraser dot whose stamps uncover the mask.
class MaskCanvasTest : public qvtest::EngineTest {
 protected:
  // The base set-up must run first, since it provides the scene. The z values set what hides what:
  // background 0, face 10, mask 12, canvas 15. The mask therefore covers the face, and only an
  // opaque canvas hides the mask.
  void SetUp() override {
    EngineTest::SetUp();
    level = qv::Layer::create();
    scene->addChild(level);
    background = sprite(level, solidTexture(1024, 768, kBackground), 512, 384, 0);
    faceLayer = qv::Layer::create();
    level->addChild(faceLayer, 10);
    sprite(faceLayer, solidTexture(300, 300, kFace), 512, 384, 1);
    sprite(level, solidTexture(300, 300, kMask), 512, 384, 12);
    // Parked far outside the canvas until a stroke moves it. A stroke leaves it at its last stamp,
    // where z -100 keeps it under the background.
    eraser = sprite(level, solidTexture(8, 8, Color4B{255, 255, 255, 255}), -100000, 100000, -100);
    eraser->setBlendFunc(BlendFunc::eraser());
    canvas = qv::RenderTexture::create(1024, 768);
    canvas->setPosition(512, 384);
    // Stamps remove alpha and leave colour behind. Source-over weights that colour by its alpha,
    // so erased pixels vanish; a premultiplied blend would add the leftover colour to the mask.
    canvas->getSprite()->setBlendFunc(BlendFunc::alphaBlend());
    level->addChild(canvas, 15);
  }

  // Fills the canvas with the background and the face but not the mask. Both are opaque, so the
  // canvas then hides everything below it. Clearing first removes what earlier strokes left.
  void snapshot() {
    canvas->clear(0, 0, 0, 0);
    canvas->begin();
    canvas->drawNode(background);
    canvas->drawNode(faceLayer);
    canvas->end();
  }

  // One stamp per unit of length from (x0, y) to (x1, y), erasing alpha only.
  void stroke(float x0, float x1, float y) {
    canvas->begin();
    // The end is excluded: 420 to 600 places stamps at 420 through 599.
    for (float x = x0; x < x1; x += 1) {
      eraser->setPosition(x, y);
      // Turns each stamp differently. The 8x8 dot's corners reach about 5.7 from its centre at any
      // angle, which bounds how wide the line can get.
      eraser->setRotation(x * 7);
      canvas->setColorMask(ColorMask::alphaOnly());
      canvas->drawNode(eraser);
      // Put back after each stamp so that later draws into the canvas write colour again.
      canvas->setColorMask(ColorMask::all());
    }
    canvas->end();
  }

  qv::Layer *level = nullptr, *faceLayer = nullptr;
  qv::Sprite *background = nullptr, *eraser = nullptr;
  qv::RenderTexture* canvas = nullptr;
};

TEST_F(MaskCanvasTest, SnapshotHidesTheMaskUntilStampsUncoverItAlongTheLine) {
  snapshot();
  qv::image::Pixels before = qv::renderCanvas();
  EXPECT_EQ(at(before, 512, 384), kFace);
  EXPECT_EQ(at(before, 100, 100), kBackground);

  stroke(420, 600, 384);
  qv::image::Pixels after = qv::renderCanvas();
  // Starts and stops ten pixels inside the stroke, away from its ragged ends.
  for (int x = 430; x < 590; x += 7) {
    EXPECT_EQ(at(after, x, 384), kMask) << "on the line at x " << x;
    EXPECT_EQ(at(after, x, 384 + 8), kFace) << "above the line at x " << x;
    // Pixel centres lie half a unit up, so +8 and -9 are both 8.5 from the line, beyond the reach
    // of a turned stamp.
    EXPECT_EQ(at(after, x, 384 - 9), kFace) << "below the line at x " << x;
  }
  EXPECT_EQ(at(after, 410, 384), kFace) << "before the stroke starts";
  EXPECT_EQ(at(after, 100, 100), kBackground);

  // Only alpha went: the canvas still holds the face's colour where it is now transparent.
  const qv::image::Pixels px = canvas->readPixels();
  const Color4B erased = at(px, 500, 384);
  EXPECT_EQ(erased.a, 0);
  EXPECT_EQ((Color4B{erased.r, erased.g, erased.b, 255}), kFace);
}

TEST_F(MaskCanvasTest, ClearingTheCanvasShowsTheWholeMaskAndASnapshotHidesItAgain) {
  snapshot();
  stroke(420, 430, 384);
  canvas->clear(0, 0, 0, 0);
  // Inside the mask (362..662 by 234..534) but away from the stroke, so only the clear can have
  // uncovered it.
  EXPECT_EQ(at(qv::renderCanvas(), 600, 450), kMask);
  snapshot();
  EXPECT_EQ(at(qv::renderCanvas(), 600, 450), kFace);
}

TEST_F(MaskCanvasTest, SnapshotTakesNodesInTheirParentsCoordinatesWhateverTheLevelsScale) {
  // The squeezed level layer does not squeeze what is drawn into the canvas.
  level->setScaleX(0.8f);
  snapshot();
  const qv::image::Pixels px = canvas->readPixels();
  // The face spans x 362..662. Squeezed by 0.8 it would reach only 120 from the centre, and these
  // two probes would find background.
  EXPECT_EQ(at(px, 512 - 149, 384), kFace);
  EXPECT_EQ(at(px, 512 + 149, 384), kFace);
  EXPECT_EQ(at(px, 512 - 151, 384), kBackground);
}

using RenderTextureTest = qvtest::EngineTest;

TEST_F(RenderTextureTest, PixelsReadBackAndSaveUprightWithTheTopRowFirst) {
  qvtest::TempDir dir;
  // The file names given to saveToFile below are relative and land in this folder.
  qv::files::setWritablePath(dir.path());
  qv::RenderTexture* target = qv::RenderTexture::create(40, 30);
  qv::Node* holder = qv::Node::create();
  // A red strip along the top edge (canvas y 25..30), translucent blue at the bottom left.
  sprite(holder, solidTexture(40, 5, Color4B{255, 0, 0, 255}), 20, 27.5f, 0);
  sprite(holder, solidTexture(10, 10, Color4B{0, 0, 255, 128}), 5, 5, 0);
  target->begin();
  target->drawNode(holder);
  target->end();

  const qv::image::Pixels px = target->readPixels();
  ASSERT_EQ(px.width, 40);
  ASSERT_EQ(px.height, 30);
  EXPECT_EQ(px.rgba[0], 255) << "the first row is the top";
  EXPECT_EQ(px.rgba[3], 255);
  // Blue is weighted by alpha, 255 * 128 / 255 = 128, while alpha itself goes in unweighted and
  // stays 128 instead of dropping to 64.
  EXPECT_EQ(at(px, 2, 2), (Color4B{0, 0, 128, 128})) << "drawn over transparency, colour is premultiplied";

  ASSERT_TRUE(target->saveToFile("Image_Save.png", true));
  auto loaded = qv::image::loadPng(dir / "Image_Save.png");
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->width, 40);
  EXPECT_EQ(loaded->height, 30);
  // Saving with alpha keeps the premultiplied bytes and the row order exactly as read back.
  EXPECT_EQ(loaded->rgba, px.rgba);

  ASSERT_TRUE(target->saveToFile("opaque.png", false));
  auto opaque = qv::image::loadPng(dir / "opaque.png");
  ASSERT_TRUE(opaque);
  EXPECT_EQ(at(*opaque, 2, 2).a, 255);
  // Nothing was drawn here. Saved without alpha, transparent black becomes opaque black.
  EXPECT_EQ(at(*opaque, 20, 15), (Color4B{0, 0, 0, 255}));
}

TEST_F(RenderTextureTest, SavingWhereNothingCanBeWrittenLogsAndFails) {
  qvtest::TempDir dir;
  qv::files::setWritablePath(dir.path());
  qv::RenderTexture* target = qv::RenderTexture::create(4, 4);
  EXPECT_FALSE(target->saveToFile("no/such/folder/Image_Save.png"));
  bool logged = false;
  for (const std::string& line : qv::logcapture::peek())
    logged = logged || (line.find("IMAGE: cannot write") != std::string::npos &&
                        line.find("Image_Save.png") != std::string::npos);
  EXPECT_TRUE(logged);
}

TEST_F(RenderTextureTest, ItsSpriteCompositesTheTargetWithItsOwnBlendFunction) {
  // Half-transparent red drawn into a transparent target, then the target over white.
  struct Case {
    BlendFunc blend;
    Color4B expected;
  };
  // The target holds (128, 0, 0, 128). Premultiplied over white gives red 128 + 127 = 255;
  // source-over weights red by alpha again, 64 + 127 = 191. Green and blue are 127 either way.
  for (Case c : {Case{BlendFunc::premultiplied(), Color4B{255, 127, 127, 255}},
                 Case{BlendFunc::alphaBlend(), Color4B{191, 127, 127, 255}}}) {
    // Removes the previous case's target, which would otherwise still be drawn under this one.
    qv::Director::getInstance()->getRunningScene()->removeAllChildren();
    sprite(scene, solidTexture(1024, 768, Color4B{255, 255, 255, 255}), 512, 384, 0);
    qv::RenderTexture* target = qv::RenderTexture::create(100, 100);
    target->setPosition(200, 200);
    target->getSprite()->setBlendFunc(c.blend);
    scene->addChild(target, 1);
    qv::Node* holder = qv::Node::create();
    sprite(holder, solidTexture(100, 100, Color4B{255, 0, 0, 128}), 50, 50, 0);
    target->begin();
    target->drawNode(holder);
    target->end();
    const Color4B got = at(qv::renderCanvas(), 200, 200);
    EXPECT_NEAR(got.r, c.expected.r, 1);
    EXPECT_NEAR(got.g, c.expected.g, 1);
    EXPECT_NEAR(got.b, c.expected.b, 1);
  }
}

TEST_F(RenderTextureTest, IsCentredOnItsPositionAndSizedInPixels) {
  qv::RenderTexture* target = qv::RenderTexture::create(1024, 768);
  target->setPosition(512, 384);
  EXPECT_EQ(target->getBoundingBox(), qv::Rect(0, 0, 1024, 768));
  // A target with a zero side is refused with null.
  EXPECT_EQ(qv::RenderTexture::create(0, 10), nullptr);
}

}  // namespace
