// The vector kernels must give exactly the reference kernels' pixels, for every kind of draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "engine/base/ReleasePool.h"
#include "engine/base/Types.h"
#include "engine/media/Texture.h"
#include "engine/render/raster/Draw.h"

namespace qv::raster {
namespace {

std::vector<uint8_t> noise(size_t bytes, std::mt19937& rng) {
  std::vector<uint8_t> v(bytes);
  std::uniform_int_distribution<int> byte(0, 255), kind(0, 3);
  for (size_t i = 0; i < bytes; i += 4) {
    for (int c = 0; c < 3; ++c) v[i + c] = uint8_t(byte(rng));
    // Runs of transparent and opaque texels exercise the shortcuts of the combine.
    int k = kind(rng);
    v[i + 3] = k == 0 ? 0 : k == 1 ? 255 : uint8_t(byte(rng));
  }
  return v;
}

struct RandomDraw {
  std::vector<uint8_t> texels, bordered;
  std::vector<uint32_t> quads;
  Source source;
  Map pixelToTexel;
  Paint paint;
};

RandomDraw randomDraw(std::mt19937& rng, int variant) {
  std::uniform_int_distribution<int> size(1, 70), pick(0, 5), byte(0, 255);
  std::uniform_real_distribution<double> unit(0, 1);
  RandomDraw d;
  const int w = size(rng), h = size(rng);
  d.texels = noise(size_t(w) * size_t(h) * 4, rng);
  // Half the draws take a sub-rectangle, so taps must clamp inside it and never read its neighbours.
  const bool whole = variant % 2 == 0;
  const int x0 = whole ? 0 : std::uniform_int_distribution<int>(0, w - 1)(rng);
  const int y0 = whole ? 0 : std::uniform_int_distribution<int>(0, h - 1)(rng);
  d.source = {d.texels.data(),
              d.texels.size(),
              w * 4,
              x0,
              y0,
              whole ? w : std::uniform_int_distribution<int>(x0 + 1, w)(rng),
              whole ? h : std::uniform_int_distribution<int>(y0 + 1, h)(rng)};
  if (whole) {
    // The alpha neighbourhoods vector erasers read, as textures provide them.
    qv::Texture* t = qv::Texture::create(w, h, d.texels);
    d.quads = t->alphaQuads();
    if (variant % 4 == 0) {
      // The bordered premultiplied copy that source-alpha blends sample.
      d.bordered = t->premultiplied();
      const int b = qv::Texture::kBorder, stride = (w + 2 * b) * 4;
      const size_t origin = size_t(b) * size_t(stride) + size_t(b) * 4;
      d.source.pixels = d.bordered.data() + origin;
      d.source.size = d.bordered.size() - origin;
      d.source.stride = stride;
      d.source.border = b;
    }
    qv::ReleasePool::instance().drain();
    d.source.alphaQuads = d.quads.data();
    d.source.quadStride = w + 2 * qv::Texture::kBorder;
    d.source.quadBorder = qv::Texture::kBorder;
  }
  // Upright, turned a little (as sprites usually are) or any way.
  const double angle = variant % 3 == 0 ? 0 : variant % 3 == 1 ? (unit(rng) - 0.5) * 0.3 : unit(rng) * 6.3;
  const double sx = (0.2 + 3 * unit(rng)) * (pick(rng) == 0 ? -1 : 1),
               sy = (0.2 + 3 * unit(rng)) * (pick(rng) == 0 ? -1 : 1);
  const double c = std::cos(angle), s = std::sin(angle);
  Map texelToPixel{sx * c, -sx * s, sy * s, sy * c, 100 * unit(rng) - 10, 80 * unit(rng) - 10};
  if (variant % 5 == 0) texelToPixel = {1, 0, 0, 1, double(std::uniform_int_distribution<int>(-5, 60)(rng)), 7};
  d.pixelToTexel = texelToPixel.inverse();
  const CombineKind kinds[] = {CombineKind::Over, CombineKind::Add, CombineKind::Erase, CombineKind::Copy,
                               CombineKind::Generic};
  d.paint.kind = kinds[pick(rng) % 5];
  d.paint.srcFactor = uint8_t(std::uniform_int_distribution<int>(0, 9)(rng));
  d.paint.dstFactor = uint8_t(std::uniform_int_distribution<int>(0, 9)(rng));
  if (pick(rng) < 3) {
    d.paint.plainTint = false;
    for (auto& t : d.paint.tint) t = uint8_t(pick(rng) < 2 ? 255 : byte(rng));
  }
  d.paint.writeMask = pick(rng) < 3 ? 0xF : uint8_t(std::uniform_int_distribution<int>(1, 15)(rng));
  return d;
}

// The vector kernel sets of this CPU and build.
std::vector<const Kernels*> vectorKernels() {
  return std::vector<const Kernels*>(supportedKernels().begin() + 1, supportedKernels().end());
}

TEST(RasterKernelsTest, VectorKernelsMatchTheReferenceOnRandomDraws) {
  if (vectorKernels().empty()) GTEST_SKIP() << "no vector kernels on this CPU";
  // Which sets ran, for builds that must have one (scripts/cross-kernels looks for it).
  std::string names;
  for (const Kernels* kernels : vectorKernels()) names += std::string(" ") + kernels->name;
  std::printf("vector kernel sets:%s\n", names.c_str());
  std::mt19937 rng(1234);
  std::vector<uint8_t> background = noise(size_t(96) * 72 * 4, rng);
  for (int i = 0; i < 1200; ++i) {
    RandomDraw d = randomDraw(rng, i);
    std::vector<uint8_t> expected = background;
    drawTexels({expected.data(), 96, 72}, d.source, d.pixelToTexel, d.paint, scalarKernels());
    for (const Kernels* kernels : vectorKernels()) {
      std::vector<uint8_t> actual = background;
      drawTexels({actual.data(), 96, 72}, d.source, d.pixelToTexel, d.paint, *kernels);
      ASSERT_EQ(actual, expected) << kernels->name << " draw " << i << " kind " << int(d.paint.kind) << " mask "
                                  << int(d.paint.writeMask);
    }
  }
}

// Turned draws at the angles, sizes and places where a vector fetch can go wrong: near the quarter turns
// (where one 16.16 step rounds to zero), mirrored, tiny and larger than the target, clipped at each side.
struct TurnedCase {
  const char* name;
  int w, h;
  double degrees, sx, sy;
  double cx, cy;  // where the texture's centre lands on the 160x120 target
};
constexpr TurnedCase kTurnedCases[] = {
    {"a hair off upright", 40, 30, 0.0005, 1, 1, 80, 60},
    {"slightly turned", 128, 128, 8, 1, 1, 80, 60},
    {"slightly turned back", 64, 48, -8, 0.8, 1, 80, 60},
    {"eighth turn", 50, 70, 45, 1, 1, 80, 60},
    {"quarter turn in float", 60, 20, 90, 1, 1, 80, 60},
    {"a hair short of a quarter", 60, 20, 89.9995, 1, 1, 80, 60},
    {"a hair past a quarter", 60, 20, 90.0005, 1.3, 0.7, 80, 60},
    {"half turn", 33, 17, 180, 1, 1, 80, 60},
    {"a hair short of a half", 33, 17, 179.9995, 2, 2, 80, 60},
    {"three quarters", 20, 60, 270, 1, 1, 80, 60},
    {"mirrored", 45, 45, 12, -1, 1, 80, 60},
    {"mirrored both ways", 45, 45, 200, -1.5, -0.6, 80, 60},
    {"two texels", 2, 2, 30, 20, 20, 80, 60},
    {"one texel across", 1, 9, 20, 8, 8, 80, 60},
    {"tiny", 3, 2, 70, 0.5, 0.5, 80, 60},
    {"larger than the target", 300, 260, 5, 1, 1, 80, 60},
    {"clipped left", 90, 60, 10, 1, 1, 5, 60},
    {"clipped right", 90, 60, -10, 1, 1, 155, 60},
    {"clipped top", 90, 60, 100, 1, 1, 80, 3},
    {"clipped bottom", 90, 60, 170, 1, 1, 80, 117},
    {"clipped at a corner", 90, 60, 33, 1.2, 1.2, 158, 118},
};

TEST(RasterKernelsTest, TurnedDrawsMatchTheReferenceAtEveryAngleSizeAndClip) {
  if (vectorKernels().empty()) GTEST_SKIP() << "no vector kernels on this CPU";
  std::mt19937 rng(31);
  const std::vector<uint8_t> background = noise(size_t(160) * 120 * 4, rng);
  Paint tinted;
  tinted.plainTint = false;
  tinted.tint[0] = 200, tinted.tint[3] = 90;
  Paint masked, added, copied, generic;
  masked.writeMask = 0x5;
  added.kind = CombineKind::Add;
  copied.kind = CombineKind::Copy;
  generic.kind = CombineKind::Generic;
  generic.srcFactor = uint8_t(BlendFactor::DstColor), generic.dstFactor = uint8_t(BlendFactor::OneMinusSrcAlpha);
  const Paint paints[] = {Paint{}, tinted, masked, added, copied, generic};
  for (const TurnedCase& c : kTurnedCases) {
    std::vector<uint8_t> texels = noise(size_t(c.w) * size_t(c.h) * 4, rng);
    qv::Texture* texture = qv::Texture::create(c.w, c.h, texels);
    // The bordered premultiplied copy, sized exactly so that a read past it is caught, and the straight
    // texels of an inner rectangle, where taps clamp.
    const std::vector<uint8_t> bordered = texture->premultiplied();
    qv::ReleasePool::instance().drain();
    const int b = qv::Texture::kBorder, stride = (c.w + 2 * b) * 4;
    const size_t origin = size_t(b) * size_t(stride) + size_t(b) * 4;
    const Source sources[] = {
        {bordered.data() + origin, bordered.size() - origin, stride, 0, 0, c.w, c.h, b},
        {texels.data(), texels.size(), c.w * 4, c.w / 4, c.h / 3, c.w - c.w / 5, c.h},
    };
    // Angles as floats, as nodes hold them, so quarter turns keep their rounding error.
    const float radians = float(c.degrees * 3.14159265358979 / 180);
    const double cs = std::cos(radians), sn = std::sin(radians);
    const double a = c.sx * cs, bb = -c.sx * sn, cc = c.sy * sn, d = c.sy * cs;
    const Map texelToPixel{a, bb, cc, d, c.cx - (a * c.w + cc * c.h) / 2, c.cy - (bb * c.w + d * c.h) / 2};
    for (const Source& source : sources) {
      for (const Paint& paint : paints) {
        std::vector<uint8_t> expected = background;
        drawTexels({expected.data(), 160, 120}, source, texelToPixel.inverse(), paint, scalarKernels());
        if (&source == &sources[0] && &paint == &paints[0]) {
          EXPECT_NE(expected, background) << c.name << " draws something";
        }
        for (const Kernels* kernels : vectorKernels()) {
          std::vector<uint8_t> actual = background;
          drawTexels({actual.data(), 160, 120}, source, texelToPixel.inverse(), paint, *kernels);
          ASSERT_EQ(actual, expected) << kernels->name << ", " << c.name << ", border " << source.border << ", kind "
                                      << int(paint.kind) << ", mask " << int(paint.writeMask);
        }
      }
    }
  }
}

TEST(RasterKernelsTest, UprightDrawsAtTheEdgesMatchTheReference) {
  // Where the column groups are hardest: one texel, odd widths, groups whose taps only just fit the
  // vector windows or do not, near-unit and mirrored scales, rows on and between texel rows, and
  // clipping at every side of the target. Texel (0, 0) lands at pixel (x, y).
  struct Case {
    int w, h;
    double sx, sy, x, y;
  };
  const Case cases[] = {
      {1, 1, 1, 1, 3, 3},          {1, 9, 3, 0.999, 2.5, 1},       {9, 1, 1.001, 2, -3.3, 4},
      {37, 5, 0.999, 1, 0.5, 2},   {37, 5, 1.001, -1, 40, 10.25},  {301, 3, 0.999, 1, -0.3, 2},
      {301, 3, -1.001, 1, 250, 5}, {250, 7, 1.04, 1, -20.5, 9},    {250, 7, -0.96, 1, 200, -3},
      {250, 7, 1 / 1.3, 1, 0, 17}, {250, 7, 0.5, 1.5, 3.7, 0.4},   {250, 7, 0.49, 1, -1, 1},
      {250, 7, -0.26, 1, 70, 3},   {17, 17, 1.001, 0.999, 150, 1}, {255, 4, 1, 1, -100, 22.5},
      {64, 24, 2.5, 1, -90, -10},  {33, 3, 1.03, -2, 140, 26},
  };
  const CombineKind kinds[] = {CombineKind::Over, CombineKind::Add, CombineKind::Copy, CombineKind::Erase,
                               CombineKind::Generic};
  constexpr int kWidth = 160, kHeight = 24;
  std::mt19937 rng(31);
  const std::vector<uint8_t> background = noise(size_t(kWidth) * kHeight * 4, rng);
  for (const Case& c : cases) {
    std::vector<uint8_t> texels = noise(size_t(c.w) * size_t(c.h) * 4, rng);
    qv::Texture* t = qv::Texture::create(c.w, c.h, texels);
    const std::vector<uint8_t> bordered = t->premultiplied();
    const int b = qv::Texture::kBorder, stride = (c.w + 2 * b) * 4;
    const size_t origin = size_t(b) * size_t(stride) + size_t(b) * 4;
    const Map pixelToTexel = Map{c.sx, 0, 0, c.sy, c.x, c.y}.inverse();
    for (int variant = 0; variant < 20; ++variant) {
      Paint paint;
      paint.kind = kinds[variant % 5];
      paint.srcFactor = uint8_t(variant % 10), paint.dstFactor = uint8_t(9 - variant % 10);
      if (variant % 3 == 1) {
        paint.plainTint = false;
        for (auto& v : paint.tint) v = uint8_t(rng() % 256);
      }
      if (variant % 4 == 3) paint.writeMask = uint8_t(1 + rng() % 15);
      // Straight texels, a sub-rectangle of them, or the bordered premultiplied copy with its row runs.
      Source source{texels.data(), texels.size(), c.w * 4, 0, 0, c.w, c.h};
      if (variant / 5 == 1) source = {texels.data(), texels.size(), c.w * 4, c.w / 3, c.h / 4, c.w - c.w / 5, c.h};
      if (variant / 5 >= 2) {
        source = {bordered.data() + origin, bordered.size() - origin, stride, 0, 0, c.w, c.h, b};
        source.alphaRuns = t->alphaRuns().data();
        source.runsPerRow = qv::Texture::kRunsPerRow;
      }
      std::vector<uint8_t> expected = background;
      drawTexels({expected.data(), kWidth, kHeight}, source, pixelToTexel, paint, scalarKernels());
      for (const Kernels* kernels : vectorKernels()) {
        std::vector<uint8_t> actual = background;
        drawTexels({actual.data(), kWidth, kHeight}, source, pixelToTexel, paint, *kernels);
        ASSERT_EQ(actual, expected) << kernels->name << " texture " << c.w << "x" << c.h << " scale " << c.sx << ", "
                                    << c.sy << " at " << c.x << ", " << c.y << " variant " << variant;
      }
    }
  }
  qv::ReleasePool::instance().drain();
}

TEST(RasterKernelsTest, CoverageSkipsOnlyPixelsThatWouldNotChange) {
  // Textures with transparent margins of every shape, drawn with and without their coverage octagon.
  std::mt19937 rng(77);
  std::vector<uint8_t> background = noise(size_t(96) * 72 * 4, rng);
  for (int i = 0; i < 300; ++i) {
    RandomDraw d = randomDraw(rng, i * 2);  // whole textures
    const int w = d.source.x1, h = d.source.y1;
    std::uniform_int_distribution<int> cut(0, 20);
    const int cx = std::uniform_int_distribution<int>(0, w - 1)(rng),
              cy = std::uniform_int_distribution<int>(0, h - 1)(rng);
    const int r = cut(rng) + 1;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if ((x - cx) * (x - cx) + (y - cy) * (y - cy) > r * r)
          d.texels[(size_t(y) * size_t(w) + size_t(x)) * 4 + 3] = 0;
    d.source.pixels = d.texels.data();
    d.source.stride = w * 4;
    d.source.size = d.texels.size();
    d.source.border = 0;
    d.source.alphaQuads = nullptr;
    d.paint.kind = i % 3 == 0 ? CombineKind::Erase : CombineKind::Over;
    // Straight texels under "over" stand in for premultiplied ones: clear the colour where alpha is zero.
    for (size_t k = 0; k < d.texels.size(); k += 4)
      if (d.texels[k + 3] == 0) d.texels[k] = d.texels[k + 1] = d.texels[k + 2] = 0;
    qv::Texture* t = qv::Texture::create(w, h, d.texels);
    const qv::Texture::Coverage& c = t->coverage();
    std::vector<uint8_t> plain = background, clipped = background;
    drawTexels({plain.data(), 96, 72}, d.source, d.pixelToTexel, d.paint);
    d.source.hasCoverage = true;
    const double bounds[8] = {c.minX, c.maxX, c.minY, c.maxY, c.minSum, c.maxSum, c.minDiff, c.maxDiff};
    std::copy(bounds, bounds + 8, d.source.coverage);
    drawTexels({clipped.data(), 96, 72}, d.source, d.pixelToTexel, d.paint);
    qv::ReleasePool::instance().drain();
    ASSERT_EQ(clipped, plain) << "draw " << i;
  }
}

TEST(RasterKernelsTest, TransparentRunsSkipOnlyPixelsThatWouldNotChange) {
  // Mostly transparent textures, a few short opaque or translucent runs a row (some rows more runs than a
  // row keeps), drawn upright, scaled and turned with and without their row runs, by both kernel sets.
  std::mt19937 rng(4242);
  std::vector<uint8_t> background = noise(size_t(96) * 72 * 4, rng);
  for (int i = 0; i < 600; ++i) {
    RandomDraw d = randomDraw(rng, i * 2);  // whole textures
    const int w = d.source.x1, h = d.source.y1;
    std::uniform_int_distribution<int> runs(0, 7), at(0, w - 1), length(1, 6);
    for (int y = 0; y < h; ++y) {
      std::vector<bool> keep(size_t(w), false);
      for (int k = runs(rng) - 2; k > 0; --k)
        for (int x = at(rng), n = length(rng); n > 0 && x < w; --n, ++x) keep[size_t(x)] = true;
      for (int x = 0; x < w; ++x)
        if (!keep[size_t(x)]) std::fill_n(&d.texels[(size_t(y) * size_t(w) + size_t(x)) * 4], 4, uint8_t(0));
    }
    qv::Texture* t = qv::Texture::create(w, h, d.texels);
    d.bordered = t->premultiplied();
    const int b = qv::Texture::kBorder, stride = (w + 2 * b) * 4;
    const size_t origin = size_t(b) * size_t(stride) + size_t(b) * 4;
    d.source = {d.bordered.data() + origin, d.bordered.size() - origin, stride, 0, 0, w, h, b};
    d.paint.kind = i % 3 == 0 ? CombineKind::Add : CombineKind::Over;
    for (const Kernels* kernels : supportedKernels()) {
      std::vector<uint8_t> plain = background, skipped = background;
      d.source.alphaRuns = nullptr;
      drawTexels({plain.data(), 96, 72}, d.source, d.pixelToTexel, d.paint, *kernels);
      d.source.alphaRuns = t->alphaRuns().data();
      d.source.runsPerRow = qv::Texture::kRunsPerRow;
      drawTexels({skipped.data(), 96, 72}, d.source, d.pixelToTexel, d.paint, *kernels);
      ASSERT_EQ(skipped, plain) << "draw " << i << " kind " << int(d.paint.kind);
    }
    qv::ReleasePool::instance().drain();
  }
}

TEST(RasterKernelsTest, TransparentRunsFollowChangedPixels) {
  // A render target changes in a rectangle: its runs must be those of a texture made afresh.
  std::mt19937 rng(5);
  qv::Texture* t = qv::Texture::create(40, 30, std::vector<uint8_t>(size_t(40) * 30 * 4, 0));
  EXPECT_EQ(t->alphaRuns()[0], 0);
  for (const auto& [x0, y0, x1, y1] : {std::array{3, 4, 9, 6}, std::array{30, 0, 40, 30}, std::array{0, 10, 40, 11}}) {
    std::vector<uint8_t>& px = t->mutablePixels();
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) px[(size_t(y) * 40 + size_t(x)) * 4 + 3] = uint8_t(rng() % 2 * 255);
    t->touch(x0, y0, x1, y1);
    EXPECT_EQ(t->alphaRuns(), qv::Texture::create(40, 30, px)->alphaRuns());
  }
  qv::ReleasePool::instance().drain();
}

TEST(RasterKernelsTest, RowLerpMatchesTheReference) {
  std::mt19937 rng(99);
  for (uint32_t w : {0u, 1u, 31u, 63u, 64u})
    for (int bytes : {1, 31, 64, 397}) {
      std::vector<uint8_t> top = noise(400, rng), bottom = noise(400, rng), expected(400, 7);
      scalarKernels().lerpRows(top.data(), bottom.data(), w, expected.data(), bytes);
      for (const Kernels* kernels : vectorKernels()) {
        std::vector<uint8_t> actual(400, 7);
        kernels->lerpRows(top.data(), bottom.data(), w, actual.data(), bytes);
        EXPECT_EQ(actual, expected) << kernels->name << " weight " << w << " bytes " << bytes;
      }
    }
}

}  // namespace
}  // namespace qv::raster
