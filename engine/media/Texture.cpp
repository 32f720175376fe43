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

// Calls fn(x, y, sx, sy) for every texel (x, y) of the grid grown by `border`, with the texel (sx, sy)
// of the texture that clamping to its edges gives.
template <class Fn>
void forEachBordered(int width, int height, int border, Fn&& fn) {
  if (width == 0 || height == 0) return;
  for (int y = 0; y < height + 2 * border; ++y)
    for (int x = 0; x < width + 2 * border; ++x)
      fn(x, y, std::clamp(x - border, 0, width - 1), std::clamp(y - border, 0, height - 1));
}

}  // namespace

const std::vector<uint8_t>& Texture::premultiplied() const {
  if (premultipliedVersion_ != version_) {
    const size_t stride = size_t(width_ + 2 * kBorder);
    premultiplied_.assign(stride * size_t(height_ + 2 * kBorder) * 4, 0);
    opaque_ = true;
    forEachBordered(width_, height_, kBorder, [&](int x, int y, int sx, int sy) {
      const uint8_t* p = &rgba_[(size_t(sy) * size_t(width_) + size_t(sx)) * 4];
      uint8_t* q = &premultiplied_[(size_t(y) * stride + size_t(x)) * 4];
      for (int c = 0; c < 3; ++c) q[c] = uint8_t((p[c] * p[3] + 127) / 255);
      q[3] = p[3];
      opaque_ = opaque_ && p[3] == 255;
    });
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
    const size_t stride = size_t(width_ + 2 * kBorder);
    alphaQuads_.assign(stride * size_t(height_ + 2 * kBorder), 0);
    // The alpha at (x, y) of the grown grid.
    auto alpha = [&](int x, int y) -> uint32_t {
      const int sx = std::clamp(x - kBorder, 0, width_ - 1), sy = std::clamp(y - kBorder, 0, height_ - 1);
      return rgba_[(size_t(sy) * size_t(width_) + size_t(sx)) * 4 + 3];
    };
    forEachBordered(width_, height_, kBorder, [&](int x, int y, int, int) {
      alphaQuads_[size_t(y) * stride + size_t(x)] =
          alpha(x, y) | alpha(x, y + 1) << 8 | alpha(x + 1, y) << 16 | alpha(x + 1, y + 1) << 24;
    });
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
