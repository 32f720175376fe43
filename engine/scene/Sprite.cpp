/*
 * Builds sprites with a centred anchor and keeps their content size in step with their texture.
 * Loading by file goes through TextureCache and then the virtual setTexture(Texture*).
 */
#include "engine/scene/Sprite.h"

namespace qv {

Sprite* Sprite::create() { return createAutoreleased<Sprite>(); }
Sprite* Sprite::create(const std::string& file) { return createAutoreleased<Sprite>(file); }
Sprite* Sprite::createWithTexture(Texture* texture) { return createAutoreleased<Sprite>(texture); }

bool Sprite::init() {
  setAnchorPoint(Vec2(0.5f, 0.5f));
  return true;
}

bool Sprite::init(const std::string& file) {
  init();
  setTexture(file);
  return true;
}

bool Sprite::init(Texture* texture) {
  init();
  setTexture(texture);
  return true;
}

void Sprite::setTexture(const std::string& file) { setTexture(TextureCache::instance().addImage(file)); }

void Sprite::setTexture(Texture* texture) {
  texture_ = texture;
  // Without a texture the size falls back to a default Size.
  setContentSize(texture ? texture->size() : Size());
}

const std::string& Sprite::getImageName() const {
  // Static, so the returned reference outlives the call.
  static const std::string none;
  return texture_ ? texture_->name() : none;
}

}  // namespace qv
