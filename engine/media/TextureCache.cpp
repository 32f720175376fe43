// The texture cache of Texture.h: textures by file name, and the threads that decode them.
#include <algorithm>
#include <thread>

#include "engine/base/AssetManifest.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/TaskQueue.h"
#include "engine/media/Image.h"
#include "engine/media/Texture.h"
#include "engine/media/TextureDecode.h"

namespace qv {
namespace {

constexpr Size kUnlistedSize{64, 64};

// The manifest's size of a picture that cannot be shown, within what a real file may have.
Size placeholderSize(const std::string& file) {
  const std::optional<Size> listed = manifest::imageSize(file);
  if (!listed) return kUnlistedSize;
  const auto fits = [](float side) { return side >= 1 && side <= float(image::kMaxSide); };  // false for NaN
  if (fits(listed->width) && fits(listed->height)) return *listed;
  logTagged("TEXTURE", "the manifest's size %gx%g of %s is refused (1 to %d pixels a side); its placeholder is %gx%g",
            double(listed->width), double(listed->height), file.c_str(), image::kMaxSide, double(kUnlistedSize.width),
            double(kUnlistedSize.height));
  return kUnlistedSize;
}

}  // namespace

TextureCache::TextureCache() = default;
TextureCache::~TextureCache() = default;

TextureCache& TextureCache::instance() {
  static TextureCache cache;
  return cache;
}

TaskQueue& TextureCache::decoders() {
  // The main thread stays free for the frame: it decodes only a texture it needs before any worker began.
  if (!decoders_)
    decoders_ = std::make_unique<TaskQueue>(int(std::clamp(std::thread::hardware_concurrency(), 2u, 9u)) - 1);
  return *decoders_;
}

Texture* TextureCache::find(const std::string& file) const {
  auto it = textures_.find(file);
  return it == textures_.end() ? nullptr : it->second.get();
}

Texture* TextureCache::addImage(const std::string& file) {
  if (Texture* t = find(file)) return t;
  if (auto live = files_->find(file); live != files_->end()) return (textures_[file] = live->second).get();
  Texture* texture = nullptr;
  if (auto path = files::resolveAsset(file)) {
    std::string error;
    if (auto header = image::readPngSize(*path, error)) {
      auto decode = std::make_shared<TextureDecode>(*path);
      texture = Texture::createPending(header->width, header->height, decode, file);
      texture->listIn(files_);
      waiting_.push_back({texture, frames_ + kHandOverFrames});
      // A texture let go of before a worker reached it is not decoded at all.
      decoders().post([weak = std::weak_ptr(decode)] {
        if (auto d = weak.lock()) d->run();
      });
    } else {
      logTagged("IMAGE", "%s", error.c_str());
    }
  } else {
    logWarning("TEXTURE", "image not found: %s", file.c_str());
  }
  if (!texture) {
    const Size s = placeholderSize(file);
    texture = Texture::createCheckerboard(int(s.width), int(s.height), file);
  }
  textures_[file] = texture;
  return texture;
}

void TextureCache::endFrame() {
  ++frames_;
  // Read already, or held by this list alone.
  std::erase_if(waiting_, [](const Waiting& w) { return !w.texture->isPending() || w.texture->referenceCount() == 1; });
  while (!waiting_.empty() && waiting_.front().due <= frames_) {
    waiting_.front().texture->settle();
    waiting_.pop_front();
  }
}

void TextureCache::removeUnusedTextures() {
  // One held by the cache and the waiting list alone is unused too.
  std::erase_if(waiting_, [this](const Waiting& w) {
    return w.texture->referenceCount() == 2 && find(w.texture->name()) == w.texture.get();
  });
  std::erase_if(textures_, [](const auto& kv) { return kv.second->referenceCount() == 1; });
}

void TextureCache::removeAllTextures() { textures_.clear(); }

}  // namespace qv
