#pragma once
// A render target as a node: pixels that nodes are drawn into, shown through a sprite child.
//
//   auto* canvas = RenderTexture::create(1024, 768);   // transparent, anchored at its centre
//   canvas->clear(0, 0, 0, 0);
//   canvas->begin();
//   canvas->drawNode(background);                      // in the coordinates of background's parent
//   canvas->setColorMask(ColorMask::alphaOnly());      // as glColorMask: later draws change alpha only
//   canvas->drawNode(eraserDot);
//   canvas->setColorMask(ColorMask::all());
//   canvas->end();
//   canvas->getSprite()->setBlendFunc(BlendFunc::alphaBlend());
//   canvas->saveToFile("Image_Save.png", true);        // under the writable directory, upright
//
// Pixels hold what the blend functions leave, as a GL framebuffer would: drawn over transparency they are
// premultiplied, so the sprite blends with (one, one minus source alpha) unless told otherwise.

#include <memory>
#include <string>

#include "engine/media/Image.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace qv {

class RenderTexture : public Node {
 public:
  static RenderTexture* create(int width, int height);
  bool init(int width, int height);

  // Every pixel to one colour: channels 0..1 as the game gives them, or bytes.
  void clear(float r, float g, float b, float a);
  void clear(Color4B color);

  // Brackets the drawing of one picture; the sprite shows it from end() on.
  void begin();
  void beginWithClear(float r, float g, float b, float a);
  void end();
  // Draws `node` and its visible children as they would appear in their parent's coordinates, which
  // are this target's pixels (origin bottom left).
  void drawNode(Node* node);
  // What drawing into the target goes through, for nodes drawn by hand.
  Renderer& renderer() { return *renderer_; }
  // Channels later draws may write, as glColorMask.
  void setColorMask(ColorMask mask) { renderer_->setColorMask(mask); }

  Sprite* getSprite() const { return sprite_; }
  Texture* getTexture() const { return renderer_->target(); }
  int pixelWidth() const { return renderer_->width(); }
  int pixelHeight() const { return renderer_->height(); }

  // The pixels, upright (top row first); without alpha every pixel is opaque.
  image::Pixels readPixels(bool withAlpha = true) const;
  // Writes readPixels() as PNG to `fileName` under the writable directory; false (and a logged error)
  // when it cannot be written.
  bool saveToFile(const std::string& fileName, bool withAlpha = true);

 private:
  std::unique_ptr<SoftwareRenderer> renderer_;
  Sprite* sprite_ = nullptr;  // owned as a child
  bool drawing_ = false;
};

}  // namespace qv
