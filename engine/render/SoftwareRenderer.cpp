#include "engine/render/SoftwareRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/raster/Draw.h"

namespace qv {
namespace {

raster::CombineKind combineKind(BlendFunc f) {
  if (f == BlendFunc::alphaBlend()) return raster::CombineKind::Over;
  if (f == BlendFunc::additive()) return raster::CombineKind::Add;
  if (f == BlendFunc::premultiplied()) return raster::CombineKind::Premultiplied;
  if (f == BlendFunc::eraser()) return raster::CombineKind::Erase;
  if (f == BlendFunc::disabled()) return raster::CombineKind::Copy;
  return raster::CombineKind::Generic;
}

raster::Paint makePaint(Color4B tint, BlendFunc blend, ColorMask mask) {
  raster::Paint p;
  p.tint[0] = tint.r;
  p.tint[1] = tint.g;
  p.tint[2] = tint.b;
  p.tint[3] = tint.a;
  p.plainTint = tint == Color4B{255, 255, 255, 255};
  p.kind = combineKind(blend);
  p.srcFactor = uint8_t(blend.src);
  p.dstFactor = uint8_t(blend.dst);
  p.writeMask = uint8_t((mask.r ? 1 : 0) | (mask.g ? 2 : 0) | (mask.b ? 4 : 0) | (mask.a ? 8 : 0));
  return p;
}

// A draw whose fragment alpha is zero leaves these blends' targets as they are.
bool changesNothing(const raster::Paint& p) {
  if (p.writeMask == 0) return true;
  bool alphaScaled = p.kind == raster::CombineKind::Over || p.kind == raster::CombineKind::Add ||
                     p.kind == raster::CombineKind::Erase;
  return alphaScaled && p.tint[3] == 0;
}

ColorMask both(ColorMask a, ColorMask b) { return {a.r && b.r, a.g && b.g, a.b && b.b, a.a && b.a}; }

raster::Map toMap(const Affine& t) { return {t.a, t.b, t.c, t.d, t.tx, t.ty}; }

raster::Target targetOf(Texture& t) { return {t.mutablePixels().data(), t.width(), t.height()}; }

}  // namespace

SoftwareRenderer::SoftwareRenderer(Texture* target) : target_(target) {}

SoftwareRenderer::SoftwareRenderer(int width, int height)
    : target_(Texture::create(width, height, std::vector<uint8_t>(size_t(width) * size_t(height) * 4))) {}

void SoftwareRenderer::clear(Color4B color) {
  std::vector<uint8_t>& px = target_->mutablePixels();
  const uint8_t rgba[4] = {color.r, color.g, color.b, color.a};
  for (size_t i = 0; i < px.size(); i += 4) std::memcpy(&px[i], rgba, 4);
  target_->touch();
}

void SoftwareRenderer::drawTexture(const Texture& texture, const Affine& transform, Color4B tint, BlendFunc blend,
                                   ColorMask mask, bool flipX, bool flipY) {
  const double w = texture.width(), h = texture.height();
  // Node space has y up; texel rows run down from the top.
  const double nodeToTexel[6] = {flipX ? -1.0 : 1.0, 0, 0, flipY ? 1.0 : -1.0, flipX ? w : 0, flipY ? 0 : h};
  drawTexels(texture, 0, 0, texture.width(), texture.height(), transform, nodeToTexel, tint, blend, mask);
}

void SoftwareRenderer::drawTextureQuad(const Texture& texture, const Quad& quad, const Affine& transform, Color4B tint,
                                       BlendFunc blend, ColorMask mask) {
  // The quad's own coordinates (0..1 along its bottom and left edges) to node space and to texels.
  const Vec2 size = texture.size() == Size() ? Vec2() : Vec2(float(texture.width()), float(texture.height()));
  const Vec2 o = quad.corners[0], u = quad.corners[1] - o, v = quad.corners[3] - o;
  const raster::Map quadToNode{u.x, u.y, v.x, v.y, o.x, o.y};
  if (!quadToNode.invertible()) return;
  auto texel = [&](int i) { return Vec2(quad.uvs[i].x * size.x, quad.uvs[i].y * size.y); };
  const Vec2 to = texel(0), tu = texel(1) - to, tv = texel(3) - to;
  const raster::Map quadToTexel{tu.x, tu.y, tv.x, tv.y, to.x, to.y};
  const raster::Map m = quadToTexel * quadToNode.inverse();
  const double nodeToTexel[6] = {m.a, m.b, m.c, m.d, m.tx, m.ty};
  // The texel rectangle the coordinates span, whole texels, inside the texture.
  float minX = to.x, maxX = to.x, minY = to.y, maxY = to.y;
  for (int i = 1; i < 4; ++i) {
    const Vec2 t = texel(i);
    minX = std::min(minX, t.x);
    maxX = std::max(maxX, t.x);
    minY = std::min(minY, t.y);
    maxY = std::max(maxY, t.y);
  }
  const int x0 = std::max(0, int(std::lround(minX))), y0 = std::max(0, int(std::lround(minY)));
  const int x1 = std::min(texture.width(), int(std::lround(maxX)));
  const int y1 = std::min(texture.height(), int(std::lround(maxY)));
  drawTexels(texture, x0, y0, x1, y1, transform, nodeToTexel, tint, blend, mask);
}

void SoftwareRenderer::drawTexels(const Texture& texture, int x0, int y0, int x1, int y1, const Affine& transform,
                                  const double nodeToTexel[6], Color4B tint, BlendFunc blend, ColorMask mask) {
  raster::Paint paint = makePaint(tint, blend, both(mask, colorMask_));
  if (changesNothing(paint) || &texture == target_.get() || x1 <= x0 || y1 <= y0) return;
  const raster::Map canvasToNode = toMap(transform);
  if (!canvasToNode.invertible()) return;
  // Pixel indices (row 0 at the top) to canvas points, canvas to node space, node space to texels.
  const raster::Map pixelToCanvas{1, 0, 0, -1, 0.5, height() - 0.5};
  const raster::Map toTexel{nodeToTexel[0], nodeToTexel[1], nodeToTexel[2],
                            nodeToTexel[3], nodeToTexel[4], nodeToTexel[5]};
  const raster::Map pixelToTexel = toTexel * canvasToNode.inverse() * pixelToCanvas;

  raster::Source source{texture.pixels().data(), texture.pixels().size(), texture.width() * 4, x0, y0, x1, y1};
  const bool whole = x0 == 0 && y0 == 0 && x1 == texture.width() && y1 == texture.height();
  // The neighbourhood index of vector erasers is 16-bit.
  if (paint.kind == raster::CombineKind::Erase && whole && texture.width() < 30000 && texture.height() < 30000) {
    source.alphaQuads = texture.alphaQuads().data();
    source.quadStride = texture.width() + 2 * Texture::kAlphaBorder;
    source.quadBorder = Texture::kAlphaBorder;
  }
  raster::drawTexels(targetOf(*target_), source, pixelToTexel, paint,
                     reference_ ? raster::scalarKernels() : raster::bestKernels());
  target_->touch();
}

void SoftwareRenderer::fillRect(const Rect& rect, const Affine& transform, Color4B color, BlendFunc blend,
                                ColorMask mask) {
  if (changesNothing(makePaint(color, blend, both(mask, colorMask_)))) return;
  // The colour is the fragment itself, so it goes through the combine untinted.
  const raster::Paint paint = makePaint(Color4B{255, 255, 255, 255}, blend, both(mask, colorMask_));
  const raster::Map node = toMap(transform);
  if (!node.invertible()) return;
  const raster::Map pixelToNode = node.inverse() * raster::Map{1, 0, 0, -1, 0.5, height() - 0.5};
  const uint32_t packed = uint32_t(color.r) | uint32_t(color.g) << 8 | uint32_t(color.b) << 16 | uint32_t(color.a) << 24;
  raster::drawSolid(targetOf(*target_), rect.minX(), rect.minY(), rect.maxX(), rect.maxY(), pixelToNode, packed, paint,
                    reference_ ? raster::scalarKernels() : raster::bestKernels());
  target_->touch();
}

}  // namespace qv
