#pragma once
// A textured quad. Its content size is its texture's size; changing the texture resizes it.

#include <string>

#include "engine/media/Texture.h"
#include "engine/scene/Node.h"

namespace qv {

class Sprite : public Node {
 public:
  static Sprite* create();
  static Sprite* create(const std::string& file);
  static Sprite* createWithTexture(Texture* texture);
  bool init() override;
  bool init(const std::string& file);
  bool init(Texture* texture);

  void setTexture(const std::string& file);
  virtual void setTexture(Texture* texture);
  Texture* getTexture() const { return texture_.get(); }
  // The image file the sprite shows ("" for a texture made in code).
  const std::string& getImageName() const;

  void setFlippedX(bool f) { flipX_ = f; }
  void setFlippedY(bool f) { flipY_ = f; }
  bool isFlippedX() const { return flipX_; }
  bool isFlippedY() const { return flipY_; }
  void setBlendFunc(BlendFunc f) { blend_ = f; }
  BlendFunc getBlendFunc() const { return blend_; }
  void setColorMask(ColorMask m) { mask_ = m; }
  ColorMask getColorMask() const { return mask_; }

  // Defined in render/NodeDrawing.cpp with the other nodes' drawing: the scene knows no renderer.
  void draw(Renderer& renderer, const Affine& transform, uint8_t opacity) override;

 private:
  RefPtr<Texture> texture_;
  bool flipX_ = false, flipY_ = false;
  BlendFunc blend_ = BlendFunc::alphaBlend();
  ColorMask mask_ = ColorMask::all();
};

}  // namespace qv
