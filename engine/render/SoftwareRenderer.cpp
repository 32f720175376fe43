#include "engine/render/SoftwareRenderer.h"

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
  drawTextureRegion(texture, Rect(0, 0, float(texture.width()), float(texture.height())), transform, tint, blend,
                    mask, flipX, flipY);
}

void SoftwareRenderer::drawTextureRegion(const Texture& texture, const Rect& region, const Affine& transform,
                                         Color4B tint, BlendFunc blend, ColorMask mask, bool flipX, bool flipY) {
  raster::Paint paint = makePaint(tint, blend, both(mask, colorMask_));
  if (changesNothing(paint) || &texture == target_.get()) return;
  // Whole texels of the region that lie inside the texture.
  const int x0 = std::max(0, int(std::floor(region.minX()))), y0 = std::max(0, int(std::floor(region.minY())));
  const int x1 = std::min(texture.width(), int(std::ceil(region.maxX())));
  const int y1 = std::min(texture.height(), int(std::ceil(region.maxY())));
  if (x1 <= x0 || y1 <= y0) return;
  const double w = x1 - x0, h = y1 - y0;

  // Pixel indices (row 0 at the top) to canvas points, canvas to node space, node space to texels.
  const raster::Map pixelToCanvas{1, 0, 0, -1, 0.5, height() - 0.5};
  const raster::Map nodeToTexel{flipX ? -1.0 : 1.0, 0, 0, flipY ? 1.0 : -1.0, flipX ? x0 + w : x0,
                                flipY ? double(y0) : y0 + h};
  const raster::Map canvasToNode = toMap(transform);
  if (!canvasToNode.invertible()) return;
  const raster::Map pixelToTexel = nodeToTexel * canvasToNode.inverse() * pixelToCanvas;

  raster::Source source{texture.pixels().data(), texture.pixels().size(), texture.width() * 4, x0, y0, x1, y1};
  if (paint.kind == raster::CombineKind::Erase && x0 == 0 && y0 == 0 && x1 == texture.width() &&
      y1 == texture.height()) {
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
