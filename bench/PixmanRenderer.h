#pragma once
// Our scene graph drawn through pixman, the reference the benchmarks measure our renderer against.

#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/media/Texture.h"
#include "engine/render/Renderer.h"

namespace qvbench {

// Composites through pixman at its best, with the same transforms: premultiplied copies of the textures
// and one solid mask per opacity, made before timing; bilinear filtering; OVER. The bytes are labelled
// a8r8g8b8 (x8r8g8b8 when opaque), the formats pixman has fast paths for: premultiplied OVER treats red
// and blue alike, so the picture is the same as with the true byte order. Upright draws clamp at the
// edges (PAD), as ours do; turned ones fade out beyond them (NONE), where ours draw nothing. Additive
// draws ADD and eraser draws OUT_REVERSE, which is what those blend functions do to premultiplied
// pixels; a tint's colour is not applied, only its alpha.
class PixmanRenderer : public qv::Renderer {
 public:
  explicit PixmanRenderer(int w, int h) : width_(w), height_(h), bits_(size_t(w) * size_t(h)) {
    dst_ = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, bits_.data(), w * 4);
    for (int a = 0; a < 255; ++a) {
      pixman_color_t c{0, 0, 0, uint16_t(a * 257)};
      masks_[a] = pixman_image_create_solid_fill(&c);
    }
  }
  ~PixmanRenderer() override {
    for (auto& [t, img] : images_) pixman_image_unref(img.image);
    for (pixman_image_t* m : masks_) pixman_image_unref(m);
    pixman_image_unref(dst_);
  }
  const uint8_t* pixels() const { return reinterpret_cast<const uint8_t*>(bits_.data()); }
  // The frame's clear waits for its first draw: one that covers the canvas with opaque texels replaces it
  // (as our renderer skips it then), so pixman does not pay for a full pass it does not need.
  void beginFrame() override { clearPending_ = true; }
  void endFrame() override {
    if (clearPending_) clear();
  }
  void drawTexture(const qv::Texture& texture, const qv::Affine& t, qv::Color4B tint, qv::BlendFunc blend,
                   qv::ColorMask, bool, bool) override {
    pixman_image_t* src = imageOf(texture);
    // Destination pixel (X, Y), rows down, to node space, to texels (rows down from the top).
    const qv::Affine inv = t.inverse();
    const double h = texture.height(), H = height_;
    const double m[6] = {inv.a, -inv.c, inv.c * H + inv.tx, -inv.b, inv.d, h - (inv.b * 0 + inv.d * H + inv.ty)};
    pixman_transform_t tr;
    pixman_transform_init_identity(&tr);
    tr.matrix[0][0] = pixman_double_to_fixed(m[0]);
    tr.matrix[0][1] = pixman_double_to_fixed(m[1]);
    tr.matrix[0][2] = pixman_double_to_fixed(m[2]);
    tr.matrix[1][0] = pixman_double_to_fixed(m[3]);
    tr.matrix[1][1] = pixman_double_to_fixed(m[4]);
    tr.matrix[1][2] = pixman_double_to_fixed(m[5]);
    pixman_image_set_transform(src, &tr);
    const bool upright = tr.matrix[0][1] == 0 && tr.matrix[1][0] == 0;
    pixman_image_set_repeat(src, upright ? PIXMAN_REPEAT_PAD : PIXMAN_REPEAT_NONE);
    pixman_image_t* mask = tint.a == 255 ? nullptr : masks_[tint.a];
    const qv::Rect box = t.applyToRect(qv::Rect(0, 0, float(texture.width()), float(texture.height())));
    const int x0 = std::max(0, int(std::floor(box.minX()))), x1 = std::min(width_, int(std::ceil(box.maxX())));
    const int y0 = std::max(0, int(std::floor(H - box.maxY()))), y1 = std::min(height_, int(std::ceil(H - box.minY())));
    if (x1 <= x0 || y1 <= y0) return;
    pixman_op_t op = operatorFor(blend);
    if (clearPending_) {
      const bool covers = upright && x0 == 0 && y0 == 0 && x1 == width_ && y1 == height_ && box.minX() <= 0 &&
                          box.maxX() >= width_ && box.minY() <= 0 && box.maxY() >= H;
      if (covers && !mask && op == PIXMAN_OP_OVER && texture.isOpaque())
        op = PIXMAN_OP_SRC;
      else
        clear();
      clearPending_ = false;
    }
    pixman_image_composite32(op, src, mask, dst_, x0, y0, 0, 0, x0, y0, x1 - x0, y1 - y0);
  }
  void drawTextureQuad(const qv::Texture&, const Quad&, const qv::Affine&, qv::Color4B, qv::BlendFunc,
                       qv::ColorMask) override {}
  void fillRect(const qv::Rect&, const qv::Affine&, qv::Color4B, qv::BlendFunc, qv::ColorMask) override {}

 private:
  void clear() {
    pixman_color_t black{0, 0, 0, 0xFFFF};
    pixman_rectangle16_t all{0, 0, uint16_t(width_), uint16_t(height_)};
    pixman_image_fill_rectangles(PIXMAN_OP_SRC, dst_, &black, 1, &all);
    clearPending_ = false;
  }
  static pixman_op_t operatorFor(qv::BlendFunc blend) {
    if (blend == qv::BlendFunc::additive()) return PIXMAN_OP_ADD;
    if (blend == qv::BlendFunc::eraser()) return PIXMAN_OP_OUT_REVERSE;
    return PIXMAN_OP_OVER;
  }
  struct Image {
    std::vector<uint32_t> bits;
    pixman_image_t* image;
  };
  pixman_image_t* imageOf(const qv::Texture& t) {
    auto it = images_.find(&t);
    if (it != images_.end()) return it->second.image;
    Image img;
    img.bits.resize(size_t(t.width()) * size_t(t.height()));
    const uint8_t* p = t.pixels().data();
    bool opaque = true;
    for (size_t i = 0; i < img.bits.size(); ++i, p += 4) {
      const uint32_t a = p[3];
      opaque = opaque && a == 255;
      img.bits[i] = (p[0] * a + 127) / 255 | ((p[1] * a + 127) / 255) << 8 | ((p[2] * a + 127) / 255) << 16 | a << 24;
    }
    img.image = pixman_image_create_bits(opaque ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8, t.width(), t.height(),
                                         img.bits.data(), t.width() * 4);
    pixman_image_set_filter(img.image, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    return images_.emplace(&t, std::move(img)).first->second.image;
  }

  int width_, height_;
  bool clearPending_ = false;
  std::vector<uint32_t> bits_;
  pixman_image_t* dst_;
  pixman_image_t* masks_[255];
  std::unordered_map<const qv::Texture*, Image> images_;
};

}  // namespace qvbench
