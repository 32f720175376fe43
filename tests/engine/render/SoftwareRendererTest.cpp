/*
 * Checks the software renderer's pixels against values worked out by hand, from the blend
 * equations or from the transform. Most tests clear a small canvas, draw straight onto it without
 * opening a frame, and probe single pixels inside and just outside the shape. The blend table runs
 * once with the reference kernels and once without, so both must meet the same expectations. The
 * last test opens frames as well and requires banded, threaded drawing to equal immediate drawing
 * byte for byte.
 */
#include "engine/render/SoftwareRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/PixelProbe.h"

using qv::Affine;
using qv::BlendFactor;
using qv::BlendFunc;
using qv::Color4B;
using qv::ColorMask;
using qvtest::probe;
using qvtest::solidTexture;
using qvtest::translation;

namespace {

// Floating point, so that the exact result of an equation is kept and the rounding is left to the
// comparison.
struct Expected {
  float r, g, b, a;
};

// The default tolerance of one level allows for rounding in the renderer's arithmetic.
void expectNear(Color4B got, Expected want, float tolerance = 1.0f) {
  EXPECT_NEAR(got.r, want.r, tolerance);
  EXPECT_NEAR(got.g, want.g, tolerance);
  EXPECT_NEAR(got.b, want.b, tolerance);
  EXPECT_NEAR(got.a, want.a, tolerance);
}

// Only the upper end needs a limit, since no equation in the table goes below zero.
float clamp255(float v) { return std::min(255.f, v); }

// Its alpha is below 255, so a draw that handles destination alpha wrongly shows up, which an
// opaque canvas could hide.
constexpr Color4B kBelow{40, 80, 120, 200};
constexpr Color4B kTexel{200, 100, 50, 128};

struct BlendCase {
  const char* name;
  BlendFunc blend;
  ColorMask mask;
  uint8_t opacity;
  Expected want;  // from the GL blend equation on the fragment (texel, opacity in alpha)
};

// Source-over with effective alpha a. The source's alpha enters with weight one, hence 255 * a and
// not 255 * a * a. At a = 128/255, red is 200 * 0.502 + 40 * 0.498, about 120, and alpha is 128 +
// 99.6, about 228.
Expected over(float a) {
  return {kTexel.r * a + kBelow.r * (1 - a), kTexel.g * a + kBelow.g * (1 - a), kTexel.b * a + kBelow.b * (1 - a),
          255 * a + kBelow.a * (1 - a)};
}

const float kA = kTexel.a / 255.f;

// Expected values are written out from the factors and clamped where a sum can pass 255: additive
// alpha is 200 + 128 = 328, stored as 255. Colour factors apply to the alpha channel too, so
// multiply gives alpha 128 * 200 / 255, about 100. Masked channels keep the value from below.
const BlendCase kBlendCases[] = {
    {"source over", BlendFunc::alphaBlend(), ColorMask::all(), 255, over(kA)},
    {"source over at opacity 64", BlendFunc::alphaBlend(), ColorMask::all(), 64, over(kA * 64 / 255)},
    {"source over at opacity 0 changes nothing",
     BlendFunc::alphaBlend(),
     ColorMask::all(),
     0,
     {kBelow.r, kBelow.g, kBelow.b, kBelow.a}},
    {"additive",
     BlendFunc::additive(),
     ColorMask::all(),
     255,
     {clamp255(kBelow.r + kTexel.r * kA), clamp255(kBelow.g + kTexel.g * kA), clamp255(kBelow.b + kTexel.b * kA),
      clamp255(kBelow.a + kTexel.a)}},
    {"premultiplied",
     BlendFunc::premultiplied(),
     ColorMask::all(),
     255,
     {clamp255(kTexel.r + kBelow.r * (1 - kA)), clamp255(kTexel.g + kBelow.g * (1 - kA)),
      clamp255(kTexel.b + kBelow.b * (1 - kA)), clamp255(kTexel.a + kBelow.a * (1 - kA))}},
    {"eraser",
     BlendFunc::eraser(),
     ColorMask::all(),
     255,
     {kBelow.r * (1 - kA), kBelow.g * (1 - kA), kBelow.b * (1 - kA), kBelow.a * (1 - kA)}},
    {"eraser on alpha only",
     BlendFunc::eraser(),
     ColorMask::alphaOnly(),
     255,
     {kBelow.r, kBelow.g, kBelow.b, kBelow.a * (1 - kA)}},
    {"source over on alpha only",
     BlendFunc::alphaBlend(),
     ColorMask::alphaOnly(),
     255,
     {kBelow.r, kBelow.g, kBelow.b, over(kA).a}},
    {"blending disabled", BlendFunc::disabled(), ColorMask::all(), 255, {kTexel.r, kTexel.g, kTexel.b, kTexel.a}},
    {"multiply (destination colour, zero)",
     {BlendFactor::DstColor, BlendFactor::Zero},
     ColorMask::all(),
     255,
     {kTexel.r * kBelow.r / 255.f, kTexel.g* kBelow.g / 255.f, kTexel.b* kBelow.b / 255.f, kTexel.a* kBelow.a / 255.f}},
    {"screen (one, one minus source colour)",
     {BlendFactor::One, BlendFactor::OneMinusSrcColor},
     ColorMask::all(),
     255,
     {kTexel.r + kBelow.r * (1 - kTexel.r / 255.f), kTexel.g + kBelow.g * (1 - kTexel.g / 255.f),
      kTexel.b + kBelow.b * (1 - kTexel.b / 255.f), kTexel.a + kBelow.a * (1 - kTexel.a / 255.f)}},
};

// The parameter pairs a blend case with whether the reference kernels are used.
class BlendTest : public qvtest::PixelTest, public ::testing::WithParamInterface<std::tuple<BlendCase, bool>> {};

using SoftwareRendererTest = qvtest::PixelTest;

TEST_P(BlendTest, ProbedPixelFollowsTheBlendEquation) {
  const auto& [c, reference] = GetParam();
  SCOPED_TRACE(c.name);
  qv::SoftwareRenderer r(64, 48);
  // Chosen before anything is drawn, so the whole case runs on one set of kernels.
  r.setReferenceKernels(reference);
  r.clear(kBelow);
  r.drawTexture(*solidTexture(16, 16, kTexel), translation(10, 10), Color4B{255, 255, 255, c.opacity}, c.blend, c.mask,
                false, false);
  // The quad covers 10..25 in both axes, so this pixel is well inside and takes no part in edge
  // handling.
  expectNear(probe(*r.target(), 18, 18), c.want);
  // Outside the quad nothing changed.
  EXPECT_EQ(probe(*r.target(), 30, 30), kBelow);
  // Column 9 is the last one left of the quad, on a row the quad does cover, so a span starting
  // one pixel early fails here.
  EXPECT_EQ(probe(*r.target(), 9, 18), kBelow);
}

// Combines each table entry with false and true for the kernel choice.
INSTANTIATE_TEST_SUITE_P(AllBlends, BlendTest, ::testing::Combine(::testing::ValuesIn(kBlendCases), ::testing::Bool()));

TEST_F(SoftwareRendererTest, TintMultipliesTheTexelPerChannel) {
  qv::SoftwareRenderer r(32, 32);
  r.clear(Color4B{0, 0, 0, 255});
  r.drawTexture(*solidTexture(8, 8, Color4B{200, 100, 50, 255}), translation(4, 4), Color4B{255, 0, 128, 255},
                BlendFunc::alphaBlend(), ColorMask::all(), false, false);
  // Each channel is texel * tint / 255: 200 stays, 100 * 0 is 0, and 50 * 128 / 255 is about 25.
  expectNear(probe(*r.target(), 6, 6), {200, 0, 50 * 128 / 255.f, 255});
}

TEST_F(SoftwareRendererTest, GlobalColorMaskCombinesWithTheDrawsOwn) {
  qv::SoftwareRenderer r(32, 32);
  r.clear(kBelow);
  // A channel is written only if both masks allow it. The draw's own mask allows all, so an opaque
  // eraser takes alpha to 0 and colour survives; had the draw's mask replaced this one, colour
  // would be erased too.
  r.setColorMask(ColorMask::alphaOnly());
  r.drawTexture(*solidTexture(8, 8, Color4B{255, 255, 255, 255}), translation(4, 4), Color4B{255, 255, 255, 255},
                BlendFunc::eraser(), ColorMask::all(), false, false);
  EXPECT_EQ(probe(*r.target(), 6, 6), (Color4B{kBelow.r, kBelow.g, kBelow.b, 0}));
}

TEST_F(SoftwareRendererTest, FillRectBlendsItsColourOverTheRectangle) {
  qv::SoftwareRenderer r(32, 32);
  r.clear(Color4B{0, 0, 0, 255});
  // Moved by (2, 3), the 10x5 rectangle covers pixels x 2..11 and y 3..7. The probes below take
  // its first and last pixels, then the neighbours one past the right and top edges.
  r.fillRect(qv::Rect(0, 0, 10, 5), translation(2, 3), Color4B{255, 0, 0, 128}, BlendFunc::alphaBlend(),
             ColorMask::all());
  expectNear(probe(*r.target(), 2, 3), {128, 0, 0, 255});
  expectNear(probe(*r.target(), 11, 7), {128, 0, 0, 255});
  EXPECT_EQ(probe(*r.target(), 12, 7), (Color4B{0, 0, 0, 255}));
  EXPECT_EQ(probe(*r.target(), 11, 8), (Color4B{0, 0, 0, 255}));
}

// Texel (x, row) of a 4x2 texture, rows top first, each a different colour.
Color4B corner(int x, int row) { return Color4B{uint8_t(60 * x), uint8_t(100 + 100 * row), 7, 255}; }

// Every texel differs from the others, so a probed colour names the texel it came from: (180, 200,
// 7) can only be x 3 in row 1.
qv::Texture* quadrants() {
  qv::Texture* t = solidTexture(4, 2, Color4B{});
  for (int row = 0; row < 2; ++row)
    for (int x = 0; x < 4; ++x) qvtest::setTexel(*t, x, row, corner(x, row));
  return t;
}

TEST_F(SoftwareRendererTest, PixelAlignedDrawsCopyTexelsAndFlipsMirrorThem) {
  struct Case {
    bool flipX, flipY;
  };
  for (Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
    qv::SoftwareRenderer r(16, 16);
    r.clear(Color4B{0, 0, 0, 255});
    // At scale one and a whole-pixel offset, pixel centres fall on texel centres. No neighbours
    // are mixed in, which is why the comparison below can be exact.
    r.drawTexture(*quadrants(), translation(5, 6), Color4B{255, 255, 255, 255}, BlendFunc::alphaBlend(),
                  ColorMask::all(), c.flipX, c.flipY);
    for (int row = 0; row < 2; ++row)
      for (int x = 0; x < 4; ++x) {
        // Texture row 0 is the top row of the quad unless flipped.
        int px = 5 + (c.flipX ? 3 - x : x), py = 6 + (c.flipY ? row : 1 - row);
        EXPECT_EQ(probe(*r.target(), px, py), corner(x, row)) << c.flipX << c.flipY << " texel " << x << "," << row;
      }
  }
}

TEST_F(SoftwareRendererTest, QuadDrawsOnlyItsRegionOfTheTexture) {
  // Texels x 2..3 of row 1 (the bottom row) onto a 2x1 quad: upright, then turned a quarter in the atlas.
  struct Case {
    const char* name;
    // Corners and texture coordinates are listed in the same order: bottom left, bottom right, top
    // right, top left. v grows downwards, so v = 1 is the bottom edge of the texture. In a 4x2
    // texture u 0.5..1 spans texels 2 and 3, and v 0.5..1 spans row 1.
    qv::Renderer::Quad quad;
    Color4B left, right;
  };
  const Case cases[] = {
      {"upright",
       {{{0, 0}, {2, 0}, {2, 1}, {0, 1}}, {{0.5f, 1}, {1, 1}, {1, 0.5f}, {0.5f, 0.5f}}},
       corner(2, 1),
       corner(3, 1)},
      // The region's texels run down the texture's column 1, rows 0..1: bottom left is texel (1, 1).
      {"turned",
       {{{0, 0}, {2, 0}, {2, 1}, {0, 1}}, {{0.25f, 1}, {0.25f, 0}, {0.5f, 0}, {0.5f, 1}}},
       corner(1, 1),
       corner(1, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qv::SoftwareRenderer r(16, 16);
    r.clear(Color4B{0, 0, 0, 255});
    r.drawTextureQuad(*quadrants(), c.quad, translation(3, 3), Color4B{255, 255, 255, 255}, BlendFunc::alphaBlend(),
                      ColorMask::all());
    EXPECT_EQ(probe(*r.target(), 3, 3), c.left);
    EXPECT_EQ(probe(*r.target(), 4, 3), c.right);
    // One pixel past the right edge, and below it one past the top: neighbouring texels must not
    // spill out of the quad.
    EXPECT_EQ(probe(*r.target(), 5, 3), (Color4B{0, 0, 0, 255}));
    EXPECT_EQ(probe(*r.target(), 3, 4), (Color4B{0, 0, 0, 255}));
  }
}

TEST_F(SoftwareRendererTest, BilinearSamplingBlendsNeighbouringTexels) {
  // Two texels, black and white, stretched 8 times: the middle of the quad is grey, the ends are pure.
  qv::Texture* t = solidTexture(2, 1, Color4B{0, 0, 0, 255});
  qvtest::setTexel(*t, 1, 0, Color4B{255, 255, 255, 255});
  qv::SoftwareRenderer r(32, 8);
  r.clear(Color4B{0, 0, 255, 255});
  // The 2x1 texture becomes 16x8 pixels, with texel centres at canvas x 4 and 12. Between those
  // two the samples mix; outside them the nearest texel is used alone.
  r.drawTexture(*t, Affine{8, 0, 0, 8, 0, 0}, Color4B{255, 255, 255, 255}, BlendFunc::alphaBlend(), ColorMask::all(),
                false, false);
  EXPECT_EQ(probe(*r.target(), 0, 4).r, 0);
  EXPECT_EQ(probe(*r.target(), 15, 4).r, 255);
  // The centre of pixel 8 is at 8.5 / 8 - 0.5 = 0.5625 of the way from black to white, about 143,
  // which is inside the tolerance of 20. Pixel 7 is at 0.4375, about 112, so the ramp must rise
  // between them.
  EXPECT_NEAR(probe(*r.target(), 8, 4).r, 128, 20);
  EXPECT_LT(probe(*r.target(), 7, 4).r, probe(*r.target(), 8, 4).r);
}

TEST_F(SoftwareRendererTest, RotatedMirroredScaledQuadCoversItsBoundingBox) {
  // 30 degrees clockwise, mirrored in x, scaled (1.5, 2.5), placed at (60, 50).
  const float rad = 30 * std::numbers::pi_v<float> / 180, c = std::cos(rad), s = std::sin(rad);
  const float sx = -1.5f, sy = 2.5f;
  // The columns are the scaled x and y axes after a clockwise turn, then the offset. The negative
  // sx mirrors the quad and reverses its winding, which must not make it vanish.
  const Affine t{sx * c, -sx * s, sy * s, sy * c, 60, 50};
  const qv::Rect content(0, 0, 20, 10);
  // About x 34..72.5 and y 50..86.7, so the quad fits on the 128x128 canvas and clipping plays no
  // part in the coverage.
  const qv::Rect box = t.applyToRect(content);

  qv::SoftwareRenderer r(128, 128);
  r.clear(Color4B{0, 0, 0, 255});
  r.drawTexture(*solidTexture(20, 10, Color4B{255, 255, 255, 255}), t, Color4B{255, 255, 255, 255},
                BlendFunc::alphaBlend(), ColorMask::all(), false, false);
  const qvtest::Coverage covered =
      qvtest::coverage(128, 128, [&](int x, int y) { return probe(*r.target(), x, y).r == 255; });
  qvtest::expectFillsBox(covered, box);
  // The pixels covered are the quad's area, give or take its outline.
  const float area = std::abs(sx * sy) * content.size.width * content.size.height;
  // The area is 1.5 * 2.5 * 20 * 10 = 750 pixels, so the count may be off by 37.5. Holes or
  // doubled edges that leave the bounding box intact are caught here.
  EXPECT_NEAR(covered.pixels, area, 0.05f * area);
  // The box's corners themselves lie outside a rotated quad.
  EXPECT_EQ(probe(*r.target(), int(box.minX()) + 1, int(box.minY()) + 1).r, 0);
}

TEST_F(SoftwareRendererTest, MirroredRotatedDrawPutsTexelsWhereTheTransformSays) {
  // A texture with a red top-left quarter; the pixel at the transformed centre of that quarter is red.
  qv::Texture* tex = solidTexture(20, 20, Color4B{0, 0, 255, 255});
  // Rows 0..9 are the top half of the texture, which is y 10..20 in the quad's own coordinates.
  for (int row = 0; row < 10; ++row)
    for (int x = 0; x < 10; ++x) qvtest::setTexel(*tex, x, row, Color4B{255, 0, 0, 255});
  const float rad = 20 * std::numbers::pi_v<float> / 180, c = std::cos(rad), s = std::sin(rad);
  const Affine t{-2 * c, 2 * s, 2 * s, 2 * c, 64, 64};
  qv::SoftwareRenderer r(128, 128);
  r.clear(Color4B{0, 0, 0, 255});
  r.drawTexture(*tex, t, Color4B{255, 255, 255, 255}, BlendFunc::alphaBlend(), ColorMask::all(), false, false);
  // The red quarter's centre is (5, 15) because y points up; (15, 5) is the opposite, blue
  // quarter. They land near (64.9, 95.6) and (39.2, 83.7). At scale 2 each quarter is 20 pixels
  // wide, so truncating to whole pixels stays clear of the blended borders.
  const qv::Vec2 redCentre = t.apply({5, 15}), blueCentre = t.apply({15, 5});
  EXPECT_EQ(probe(*r.target(), int(redCentre.x), int(redCentre.y)), (Color4B{255, 0, 0, 255}));
  EXPECT_EQ(probe(*r.target(), int(blueCentre.x), int(blueCentre.y)), (Color4B{0, 0, 255, 255}));
}

TEST_F(SoftwareRendererTest, DegenerateTransformsDrawNothing) {
  qv::SoftwareRenderer r(16, 16);
  // Four different values, so a stray write to any channel stands out.
  r.clear(Color4B{1, 2, 3, 4});
  const std::vector<uint8_t> before = r.target()->pixels();
  qv::Texture* tex = solidTexture(4, 4, Color4B{255, 255, 255, 255});
  // In turn: flattened in x, flattened in y, a NaN entry, an infinite offset, and a scale so small
  // that its inverse is enormous. Each must leave the canvas as it was.
  for (Affine t : {Affine{0, 0, 0, 1, 4, 4}, Affine{1, 0, 0, 0, 4, 4}, Affine{NAN, 0, 0, 1, 0, 0},
                   Affine{1, 0, 0, 1, INFINITY, 0}, Affine{1e-30f, 0, 0, 1e-30f, 4, 4}})
    r.drawTexture(*tex, t, Color4B{255, 255, 255, 255}, BlendFunc::alphaBlend(), ColorMask::all(), false, false);
  EXPECT_EQ(r.target()->pixels(), before);
}

TEST_F(SoftwareRendererTest, HugeAndFarAwayQuadsAreClippedToTheCanvas) {
  qv::SoftwareRenderer r(16, 16);
  r.clear(Color4B{0, 0, 0, 255});
  qv::Texture* tex = solidTexture(4, 4, Color4B{255, 255, 255, 255});
  r.drawTexture(*tex, Affine{1, 0, 0, 1, -100000, 100000}, Color4B{255, 255, 255, 255}, BlendFunc::alphaBlend(),
                ColorMask::all(), false, false);
  EXPECT_EQ(probe(*r.target(), 8, 8), (Color4B{0, 0, 0, 255}));
  // The quad runs from -200000 to 200000 on both axes, so the canvas lies deep inside it and both
  // opposite corners must be filled.
  r.drawTexture(*tex, Affine{1e5f, 0, 0, 1e5f, -2e5f, -2e5f}, Color4B{255, 255, 255, 255}, BlendFunc::alphaBlend(),
                ColorMask::all(), false, false);
  EXPECT_EQ(probe(*r.target(), 0, 0), (Color4B{255, 255, 255, 255}));
  EXPECT_EQ(probe(*r.target(), 15, 15), (Color4B{255, 255, 255, 255}));
}

// A frame's draws run later in bands of rows, maybe on several threads; the pixels must be those of
// drawing each at once. The canvas height is no multiple of a band, and draws straddle band edges.
TEST_F(SoftwareRendererTest, FramesInBandsOnAnyThreadsMatchDrawingAtOnce) {
  constexpr int kW = 120, kH = 101;
  qv::Texture* picture = solidTexture(60, 50, Color4B{200, 120, 40, 160});
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 60; ++x)
      qvtest::setTexel(*picture, x, y, Color4B{uint8_t(4 * x), uint8_t(5 * y), 90, uint8_t(100 + x + y)});
  // Stretched by 1.02 and 1.01 and shifted by (-1, -0.5) below, it still reaches past every side
  // of the canvas, so as a first draw it hides whatever was there.
  qv::Texture* backdrop = solidTexture(kW, kH, Color4B{10, 200, 30, 255});
  const float rad = 11 * std::numbers::pi_v<float> / 180, c = std::cos(rad), s = std::sin(rad);
  const Color4B plain{255, 255, 255, 255};
  // Mixes stretched, turned, flipped, tinted, plain-filled and alpha-erasing draws that overlap.
  // Most are translucent, so running them in another order would change the pixels.
  auto draw = [&](qv::SoftwareRenderer& r, bool backdropFirst) {
    if (backdropFirst)
      r.drawTexture(*backdrop, Affine{1.02f, 0, 0, 1.01f, -1, -0.5f}, plain, BlendFunc::alphaBlend(), ColorMask::all(),
                    false, false);
    r.drawTexture(*picture, Affine{1.7f, 0, 0, 1.3f, 3, 2}, plain, BlendFunc::alphaBlend(), ColorMask::all(), false,
                  false);
    r.drawTexture(*picture, Affine{c, -s, s, c, 40, 30}, Color4B{255, 200, 255, 180}, BlendFunc::alphaBlend(),
                  ColorMask::all(), true, false);
    r.fillRect(qv::Rect(0, 0, 50, 70), translation(60, 20), Color4B{0, 0, 255, 100}, BlendFunc::alphaBlend(),
               ColorMask::all());
    r.drawTexture(*picture, Affine{0.9f * c, 0.9f * s, -0.9f * s, 0.9f * c, 70, 10}, plain, BlendFunc::eraser(),
                  ColorMask::alphaOnly(), false, false);
  };
  for (bool backdropFirst : {false, true}) {
    SCOPED_TRACE(backdropFirst ? "an opaque first draw over the canvas" : "a cleared canvas");
    // No frame is opened on this renderer, so each draw reaches the canvas as it is called. That
    // makes it the reference.
    qv::SoftwareRenderer atOnce(kW, kH);
    atOnce.clear(Color4B{0, 0, 0, 255});
    draw(atOnce, backdropFirst);
    // One thread tests the split into bands alone; three add bands running side by side.
    for (int threads : {1, 3}) {
      qv::SoftwareRenderer banded(kW, kH);
      banded.setThreads(threads);
      banded.clear(Color4B{9, 9, 9, 9});  // what the frame's clear or its first draw replaces
      banded.beginFrame();
      draw(banded, backdropFirst);
      // The recorded draws have run by the time this returns, so the pixels may be compared only
      // after it.
      banded.endFrame();
      EXPECT_EQ(banded.target()->pixels(), atOnce.target()->pixels()) << threads << " threads";
    }
  }
}

}  // namespace
