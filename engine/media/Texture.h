#pragma once
// Textures: straight (not premultiplied) RGBA8 pixels, top row first, and the cache that loads them by
// file name. A missing or undecodable image gives a checkerboard placeholder of the size the manifest
// records for that name (64x64 otherwise), after one logged error.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace qv {

class Texture : public Ref {
 public:
  static Texture* create(int width, int height, std::vector<uint8_t> rgba, std::string name = {});
  static Texture* createCheckerboard(int width, int height, std::string name);
  bool init(int width, int height, std::vector<uint8_t> rgba, std::string name);

  int width() const { return width_; }
  int height() const { return height_; }
  Size size() const { return Size(float(width_), float(height_)); }
  const std::string& name() const { return name_; }
  bool isPlaceholder() const { return placeholder_; }
  // Four bytes a pixel, rows top to bottom.
  const std::vector<uint8_t>& pixels() const { return rgba_; }
  std::vector<uint8_t>& mutablePixels() { return rgba_; }
  // Bumped whenever the pixels change, so renderers can cache derived data.
  uint64_t version() const { return version_; }
  void touch() { ++version_; }
  // Per texel the alphas of its 2x2 neighbourhood (x, y), (x, y+1), (x+1, y), (x+1, y+1) as four bytes,
  // over the texture grown by kAlphaBorder texels on every side that repeat the edges (clamp to edge):
  // rows top first, width + 2 * kAlphaBorder entries a row. Kept until the pixels change; erasers, which
  // need only coverage, sample it with one load a pixel.
  static constexpr int kAlphaBorder = 2;
  const std::vector<uint32_t>& alphaQuads() const;

 private:
  int width_ = 0, height_ = 0;
  std::vector<uint8_t> rgba_;
  std::string name_;
  bool placeholder_ = false;
  uint64_t version_ = 0;
  mutable std::vector<uint32_t> alphaQuads_;
  mutable uint64_t alphaVersion_ = ~uint64_t(0);
};

class TextureCache {
 public:
  static TextureCache& instance();
  // The texture of an image file, loaded on first use.
  Texture* addImage(const std::string& file);
  Texture* find(const std::string& file) const;
  // Drops every texture that nothing else holds.
  void removeUnusedTextures();
  // Forgets every texture; nodes that hold one keep it alive.
  void removeAllTextures();
  void purge() { removeAllTextures(); }
  size_t size() const { return textures_.size(); }

 private:
  std::unordered_map<std::string, RefPtr<Texture>> textures_;
};

}  // namespace qv
