#pragma once
// Scenes and layers. Both are canvas-sized, anchored at their centre and placed by their bottom-left
// corner, so scaling one squeezes it about the canvas centre.

#include <vector>

#include "engine/scene/Node.h"

namespace qv {

class Scene : public Node {
 public:
  QV_CREATE_FUNC(Scene)
  bool init() override;
};

class Layer : public Node {
 public:
  QV_CREATE_FUNC(Layer)
  bool init() override;

  // A layer whose touch is switched off receives nothing, including the end of a touch it saw begin.
  virtual void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
  bool isTouchEnabled() const { return touchEnabled_; }
  virtual void setKeypadEnabled(bool enabled) { backEnabled_ = enabled; }
  void setBackKeyEnabled(bool enabled) { setKeypadEnabled(enabled); }
  bool isKeypadEnabled() const { return backEnabled_; }
  bool isBackKeyEnabled() const { return backEnabled_; }

  // Touches that no menu claimed, as the set of fingers that changed in one frame.
  virtual void onTouchesBegan(const std::vector<Touch*>& /*touches*/) {}
  virtual void onTouchesMoved(const std::vector<Touch*>& /*touches*/) {}
  virtual void onTouchesEnded(const std::vector<Touch*>& /*touches*/) {}
  // A touch the system took away (focus lost); it is no tap, so by default nothing happens.
  virtual void onTouchesCancelled(const std::vector<Touch*>& /*touches*/) {}
  virtual void onBackKey() {}

 private:
  bool touchEnabled_ = false;
  bool backEnabled_ = false;
};

// A layer filled with one colour, drawn with the layer's opacity.
class LayerColor : public Layer {
 public:
  static LayerColor* create(Color4B color);
  static LayerColor* create(Color4B color, float width, float height);
  bool init() override;
  bool init(Color4B color, float width, float height);
  void draw(Renderer& renderer, const Affine& transform, uint8_t opacity) override;
  void setBlendFunc(BlendFunc f) { blend_ = f; }
  BlendFunc getBlendFunc() const { return blend_; }

 private:
  BlendFunc blend_ = BlendFunc::alphaBlend();
};

// A new scene holding a new layer of type `L`, as every screen's static scene() makes it; null when the
// layer fails to build.
template <class L>
Scene* sceneWith() {
  L* layer = L::create();
  if (!layer) return nullptr;
  Scene* scene = Scene::create();
  scene->addChild(layer);
  return scene;
}

}  // namespace qv
