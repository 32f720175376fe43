#include "engine/media/Texture.h"

#include <algorithm>

#include "engine/base/AssetManifest.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/media/Image.h"

namespace qv {

Texture* Texture::create(int width, int height, std::vector<uint8_t> rgba, std::string name) {
  return createAutoreleased<Texture>(width, height, std::move(rgba), std::move(name));
}

bool Texture::init(int width, int height, std::vector<uint8_t> rgba, std::string name) {
  if (width < 0 || height < 0 || rgba.size() != size_t(width) * size_t(height) * 4) return false;
  width_ = width;
  height_ = height;
  rgba_ = std::move(rgba);
  name_ = std::move(name);
  return true;
}

namespace {

// Premultiplies texels, colour channels times alpha with exact rounding, two channels a multiply, and
// tells whether all were opaque. Cloned for AVX2, where the compiler turns the loop into vector code.
__attribute__((target_clones("avx2", "default"))) bool premultiplyTexels(const uint32_t* __restrict src,
                                                                          uint32_t* __restrict dst, size_t count) {
  uint32_t all = 0xFFFFFFFFu;
  for (size_t i = 0; i < count; ++i) {
    const uint32_t v = src[i], a = v >> 24;
    all &= v;
    uint32_t rb = (v & 0x00FF00FFu) * a + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    uint32_t g = ((v >> 8) & 0xFFu) * a + 0x80u;
    g = ((g + (g >> 8)) >> 8) & 0xFFu;
    dst[i] = rb | g << 8 | a << 24;
  }
  return (all >> 24) == 255;
}

// Grows rows of `width` entries, stored with `border` free entries on both sides and `border` free rows
// above and below, by repeating their edges outwards (clamp to edge).
template <class T>
void repeatEdges(T* grid, int width, int height, int border) {
  const size_t stride = size_t(width + 2 * border);
  for (int y = border; y < height + border; ++y) {
    T* row = grid + size_t(y) * stride;
    std::fill(row, row + border, row[border]);
    std::fill(row + border + width, row + stride, row[border + width - 1]);
  }
  for (int y = 0; y < border; ++y) {
    std::copy_n(grid + size_t(border) * stride, stride, grid + size_t(y) * stride);
    std::copy_n(grid + size_t(height + border - 1) * stride, stride, grid + size_t(height + border + y) * stride);
  }
}

}  // namespace

const std::vector<uint8_t>& Texture::premultiplied() const {
  if (premultipliedVersion_ != version_) {
    const size_t stride = size_t(width_ + 2 * kBorder);
    premultiplied_.assign(stride * size_t(height_ + 2 * kBorder) * 4, 0);
    opaque_ = true;
    if (width_ > 0 && height_ > 0) {
      auto* grid = reinterpret_cast<uint32_t*>(premultiplied_.data());
      const auto* texels = reinterpret_cast<const uint32_t*>(rgba_.data());
      for (int y = 0; y < height_; ++y) {
        const uint32_t* row = texels + size_t(y) * size_t(width_);
        opaque_ = premultiplyTexels(row, grid + size_t(y + kBorder) * stride + kBorder, size_t(width_)) && opaque_;
      }
      repeatEdges(grid, width_, height_, kBorder);
    }
    premultipliedVersion_ = version_;
  }
  return premultiplied_;
}

bool Texture::isOpaque() const {
  premultiplied();
  return opaque_;
}

const Texture::Coverage& Texture::coverage() const {
  if (coverageVersion_ != version_) {
    Coverage c{1e9f, -1e9f, 1e9f, -1e9f, 1e9f, -1e9f, 1e9f, -1e9f};
    for (int y = 0; y < height_; ++y) {
      const uint8_t* row = &rgba_[size_t(y) * size_t(width_) * 4];
      int first = 0, last = width_ - 1;
      while (first < width_ && row[first * 4 + 3] == 0) ++first;
      if (first == width_) continue;
      while (row[last * 4 + 3] == 0) --last;
      // The texel cells [x, x + 1] x [y, y + 1] grown by half a texel, the reach of a bilinear tap.
      const float fy = float(y);
      c.minX = std::min(c.minX, first - 0.5f);
      c.maxX = std::max(c.maxX, last + 1.5f);
      c.minY = std::min(c.minY, fy - 0.5f);
      c.maxY = std::max(c.maxY, fy + 1.5f);
      c.minSum = std::min(c.minSum, first + fy - 1);
      c.maxSum = std::max(c.maxSum, last + fy + 3);
      c.minDiff = std::min(c.minDiff, first - fy - 2);
      c.maxDiff = std::max(c.maxDiff, last - fy + 2);
    }
    coverage_ = c;
    coverageVersion_ = version_;
  }
  return coverage_;
}

const std::vector<uint32_t>& Texture::alphaQuads() const {
  if (alphaVersion_ != version_) {
    // The alpha plane grown by one texel more than the border, so every neighbourhood is inside it.
    const int grow = kBorder + 1, w = width_ + 2 * grow, h = height_ + 2 * grow;
    std::vector<uint8_t> alpha(size_t(w) * size_t(h), 0);
    if (width_ > 0 && height_ > 0) {
      for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
          alpha[size_t(y + grow) * size_t(w) + size_t(x + grow)] = rgba_[(size_t(y) * size_t(width_) + size_t(x)) * 4 + 3];
      repeatEdges(alpha.data(), width_, height_, grow);
    }
    const size_t stride = size_t(width_ + 2 * kBorder);
    alphaQuads_.assign(stride * size_t(height_ + 2 * kBorder), 0);
    for (size_t y = 0; y + 1 < size_t(h) - 1; ++y)
      for (size_t x = 0; x < stride; ++x) {
        // Entry (x, y) of the quads is texel (x, y) of the grid grown by kBorder: (x + 1, y + 1) here.
        const uint8_t* a = &alpha[(y + 1) * size_t(w) + x + 1];
        alphaQuads_[y * stride + x] = uint32_t(a[0]) | uint32_t(a[w]) << 8 | uint32_t(a[1]) << 16 | uint32_t(a[w + 1]) << 24;
      }
    alphaVersion_ = version_;
  }
  return alphaQuads_;
}

Texture* Texture::createCheckerboard(int width, int height, std::string name) {
  std::vector<uint8_t> px(size_t(width) * size_t(height) * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      bool dark = ((x / 16) + (y / 16)) % 2 == 0;
      uint8_t* p = &px[(size_t(y) * width + x) * 4];
      p[0] = dark ? 200 : 255;
      p[1] = dark ? 0 : 255;
      p[2] = dark ? 200 : 255;
      p[3] = 255;
    }
  Texture* t = create(width, height, std::move(px), std::move(name));
  t->placeholder_ = true;
  return t;
}

TextureCache& TextureCache::instance() {
  static TextureCache cache;
  return cache;
}

Texture* TextureCache::find(const std::string& file) const {
  auto it = textures_.find(file);
  return it == textures_.end() ? nullptr : it->second.get();
}

Texture* TextureCache::addImage(const std::string& file) {
  if (Texture* t = find(file)) return t;
  Texture* texture = nullptr;
  if (auto path = files::resolveAsset(file)) {
    if (auto px = image::loadPng(*path)) texture = Texture::create(px->width, px->height, std::move(px->rgba), file);
  } else {
    logTagged("TEXTURE", "image not found: %s", file.c_str());
  }
  if (!texture) {
    Size s = manifest::imageSize(file).value_or(Size(64, 64));
    texture = Texture::createCheckerboard(int(s.width), int(s.height), file);
  }
  textures_[file] = texture;
  return texture;
}

void TextureCache::removeUnusedTextures() {
  std::erase_if(textures_, [](const auto& kv) { return kv.second->referenceCount() == 1; });
}

void TextureCache::removeAllTextures() { textures_.clear(); }

}  // namespace qv
