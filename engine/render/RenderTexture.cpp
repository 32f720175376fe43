/*
 * Keeps an off-screen software renderer and shows its pixels through a child sprite. The sprite
 * uses the renderer's own target texture, so drawing, clearing and reading all work on the same
 * pixels and nothing is copied at end. begin and end only maintain a flag; calls out of order are
 * logged but still carried out.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace qv {
namespace {

uint8_t toByte(float v) { return uint8_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

}  // namespace

RenderTexture* RenderTexture::create(int width, int height) { return createAutoreleased<RenderTexture>(width, height); }

bool RenderTexture::init(int width, int height) {
  if (width <= 0 || height <= 0) {
    logTagged("RENDER", "render target of %dx%d pixels is empty", width, height);
    return false;
  }
  renderer_ = std::make_unique<SoftwareRenderer>(width, height);
  renderer_->clear(Color4B{0, 0, 0, 0});
  setContentSize(Size(float(width), float(height)));
  setAnchorPoint(Vec2(0.5f, 0.5f));
  sprite_ = Sprite::createWithTexture(renderer_->target());
  // Lines the sprite's lower left corner up with this node's, so the picture fills the content
  // size.
  sprite_->setAnchorPoint(Vec2(0, 0));
  sprite_->setBlendFunc(BlendFunc::premultiplied());
  addChild(sprite_);
  return true;
}

void RenderTexture::clear(float r, float g, float b, float a) {
  clear(Color4B{toByte(r), toByte(g), toByte(b), toByte(a)});
}

void RenderTexture::clear(Color4B color) { renderer_->clear(color); }

void RenderTexture::begin() {
  if (drawing_) logTagged("RENDER", "render target begun twice without end()");
  drawing_ = true;
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
  begin();
  clear(r, g, b, a);
}

void RenderTexture::end() {
  if (!drawing_) logTagged("RENDER", "render target ended without begin()");
  drawing_ = false;
}

void RenderTexture::drawNode(Node* node) {
  if (!node) return;
  if (!drawing_) logTagged("RENDER", "drawing into a render target outside begin()/end()");
  // The identity transform makes one unit of the parent's space one pixel; 255 adds no fading of
  // its own.
  node->visit(*renderer_, Affine::identity(), 255);
}

image::Pixels RenderTexture::readPixels(bool withAlpha) const {
  const Texture& t = *renderer_->target();
  // Works on a copy, so forcing alpha to 255 leaves the target untouched.
  image::Pixels px{t.width(), t.height(), t.pixels()};
  if (!withAlpha)
    for (size_t i = 3; i < px.rgba.size(); i += 4) px.rgba[i] = 255;
  return px;
}

bool RenderTexture::saveToFile(const std::string& fileName, bool withAlpha) {
  // Row by row from the target, so a save holds no second copy of it.
  const Texture& t = *renderer_->target();
  const size_t rowBytes = size_t(t.width()) * 4;
  image::PngWriter writer(files::writablePath() + fileName, t.width(), t.height());
  std::vector<uint8_t> row(rowBytes);
  // Stops at the first failed row; finish then decides the result, and the writer's error is
  // logged.
  for (int y = 0; y < t.height() && writer.ok(); ++y) {
    const uint8_t* texels = t.pixels().data() + size_t(y) * rowBytes;
    // Opaque rows are built in a scratch buffer, as the target must keep its alpha; otherwise
    // texels are written directly.
    if (!withAlpha) {
      std::copy_n(texels, rowBytes, row.begin());
      for (size_t i = 3; i < rowBytes; i += 4) row[i] = 255;
      texels = row.data();
    }
    writer.writeRows(texels, 1);
  }
  if (writer.finish()) return true;
  logTagged("IMAGE", "%s", writer.error().c_str());
  return false;
}

}  // namespace qv
