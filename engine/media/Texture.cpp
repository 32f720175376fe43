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

const std::vector<uint32_t>& Texture::alphaQuads() const {
  if (alphaVersion_ != version_) {
    const int b = kAlphaBorder, w = width_ + 2 * b, h = height_ + 2 * b;
    auto alpha = [&](int x, int y) -> uint32_t {
      if (width_ == 0 || height_ == 0) return 0;
      x = std::clamp(x - b, 0, width_ - 1);
      y = std::clamp(y - b, 0, height_ - 1);
      return rgba_[(size_t(y) * size_t(width_) + size_t(x)) * 4 + 3];
    };
    alphaQuads_.resize(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        alphaQuads_[size_t(y) * size_t(w) + size_t(x)] =
            alpha(x, y) | alpha(x, y + 1) << 8 | alpha(x + 1, y) << 16 | alpha(x + 1, y + 1) << 24;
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
