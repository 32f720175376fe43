#pragma once
// Small helpers for pixel-probe tests: textures made in code and colour reads in canvas coordinates.

#include <gtest/gtest.h>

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

}  // namespace qvtest
