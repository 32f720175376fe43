// The vector kernels must give exactly the reference kernels' pixels, for every kind of draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "engine/base/ReleasePool.h"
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
  std::vector<uint8_t> texels;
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
  d.source = {d.texels.data(), d.texels.size(), w * 4, x0, y0,
              whole ? w : std::uniform_int_distribution<int>(x0 + 1, w)(rng),
              whole ? h : std::uniform_int_distribution<int>(y0 + 1, h)(rng)};
  if (whole) {
    // The alpha neighbourhoods vector erasers read, as textures provide them.
    qv::Texture* t = qv::Texture::create(w, h, d.texels);
    d.quads = t->alphaQuads();
    qv::ReleasePool::instance().drain();
    d.source.alphaQuads = d.quads.data();
    d.source.quadStride = w + 2 * qv::Texture::kAlphaBorder;
    d.source.quadBorder = qv::Texture::kAlphaBorder;
  }
  const double angle = variant % 3 == 0 ? 0 : unit(rng) * 6.3;
  const double sx = (0.2 + 3 * unit(rng)) * (pick(rng) == 0 ? -1 : 1), sy = (0.2 + 3 * unit(rng)) * (pick(rng) == 0 ? -1 : 1);
  const double c = std::cos(angle), s = std::sin(angle);
  Map texelToPixel{sx * c, -sx * s, sy * s, sy * c, 100 * unit(rng) - 10, 80 * unit(rng) - 10};
  if (variant % 5 == 0) texelToPixel = {1, 0, 0, 1, double(std::uniform_int_distribution<int>(-5, 60)(rng)), 7};
  d.pixelToTexel = texelToPixel.inverse();
  const CombineKind kinds[] = {CombineKind::Over, CombineKind::Add, CombineKind::Premultiplied, CombineKind::Erase,
                               CombineKind::Copy, CombineKind::Generic};
  d.paint.kind = kinds[pick(rng)];
  d.paint.srcFactor = uint8_t(std::uniform_int_distribution<int>(0, 9)(rng));
  d.paint.dstFactor = uint8_t(std::uniform_int_distribution<int>(0, 9)(rng));
  if (pick(rng) < 3) {
    d.paint.plainTint = false;
    for (auto& t : d.paint.tint) t = uint8_t(pick(rng) < 2 ? 255 : byte(rng));
  }
  d.paint.writeMask = pick(rng) < 3 ? 0xF : uint8_t(std::uniform_int_distribution<int>(1, 15)(rng));
  return d;
}

TEST(RasterKernelsTest, VectorKernelsMatchTheReferenceOnRandomDraws) {
  const Kernels& best = bestKernels();
  if (&best == &scalarKernels()) GTEST_SKIP() << "no vector kernels on this CPU";
  std::mt19937 rng(1234);
  std::vector<uint8_t> background = noise(size_t(96) * 72 * 4, rng);
  for (int i = 0; i < 600; ++i) {
    RandomDraw d = randomDraw(rng, i);
    std::vector<uint8_t> expected = background, actual = background;
    drawTexels({expected.data(), 96, 72}, d.source, d.pixelToTexel, d.paint, scalarKernels());
    drawTexels({actual.data(), 96, 72}, d.source, d.pixelToTexel, d.paint, best);
    ASSERT_EQ(actual, expected) << "draw " << i << " kind " << int(d.paint.kind) << " mask " << int(d.paint.writeMask);
  }
}

TEST(RasterKernelsTest, RowLerpMatchesTheReference) {
  const Kernels& best = bestKernels();
  std::mt19937 rng(99);
  for (uint32_t w : {0u, 1u, 31u, 63u, 64u}) {
    std::vector<uint8_t> top = noise(400, rng), bottom = noise(400, rng), a(397), b(397);
    scalarKernels().lerpRows(top.data(), bottom.data(), w, a.data(), 397);
    best.lerpRows(top.data(), bottom.data(), w, b.data(), 397);
    EXPECT_EQ(a, b) << w;
  }
}

}  // namespace
}  // namespace qv::raster
