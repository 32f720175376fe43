#pragma once
// Small helpers for pixel-probe tests: textures made in code and colour reads in canvas coordinates.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/base/ReleasePool.h"
#include "engine/base/Types.h"
#include "engine/media/Texture.h"

namespace qvtest {

// Frees the textures a test made in code (they wait in the release pool until it drains).
class PixelTest : public ::testing::Test {
 protected:
  void TearDown() override { qv::ReleasePool::instance().drain(); }
};

inline qv::Texture* solidTexture(int width, int height, qv::Color4B c) {
  std::vector<uint8_t> px(size_t(width) * size_t(height) * 4);
  for (size_t i = 0; i < px.size(); i += 4) {
    px[i] = c.r;
    px[i + 1] = c.g;
    px[i + 2] = c.b;
    px[i + 3] = c.a;
  }
  return qv::Texture::create(width, height, std::move(px));
}

// The pixel whose centre is at canvas point (x + 0.5, y + 0.5), origin bottom left.
inline qv::Color4B probe(const qv::Texture& canvas, int x, int y) {
  const uint8_t* p = &canvas.pixels()[(size_t(canvas.height() - 1 - y) * size_t(canvas.width()) + size_t(x)) * 4];
  return {p[0], p[1], p[2], p[3]};
}

inline void setTexel(qv::Texture& t, int x, int row, qv::Color4B c) {
  uint8_t* p = &t.mutablePixels()[(size_t(row) * size_t(t.width()) + size_t(x)) * 4];
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
  t.touch();
}

inline qv::Affine translation(float x, float y) { return {1, 0, 0, 1, x, y}; }

// The pixels for which `covered(x, y)` holds: how many, and the extent of their centres.
struct Coverage {
  int pixels = 0;
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
};

template <class Covered>
Coverage coverage(int width, int height, Covered covered) {
  Coverage c;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (covered(x, y)) {
        ++c.pixels;
        c.minX = std::min(c.minX, x + 0.5f);
        c.maxX = std::max(c.maxX, x + 0.5f);
        c.minY = std::min(c.minY, y + 0.5f);
        c.maxY = std::max(c.maxY, y + 0.5f);
      }
  return c;
}

// Centres of covered pixels reach to within a pixel and a half of every side of the box, never beyond it.
inline void expectFillsBox(const Coverage& c, const qv::Rect& box) {
  EXPECT_GE(c.minX, box.minX());
  EXPECT_LE(c.maxX, box.maxX());
  EXPECT_GE(c.minY, box.minY());
  EXPECT_LE(c.maxY, box.maxY());
  EXPECT_LT(c.minX - box.minX(), 1.5f);
  EXPECT_LT(box.maxX() - c.maxX, 1.5f);
  EXPECT_LT(c.minY - box.minY(), 1.5f);
  EXPECT_LT(box.maxY() - c.maxY, 1.5f);
}

}  // namespace qvtest
