/*
 * Sizes scenes and layers to the canvas size that NodeHost reports, so a host must be reachable
 * when one is initialised. LayerColor runs Layer::init first, then stores its fill as the node's
 * colour and opacity.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/NodeHost.h"

namespace qv {
namespace {

// Canvas-sized, pivoting about the canvas centre, placed by the bottom-left corner.
void makeCanvasSized(Node* node) {
  node->setIgnoreAnchorPointForPosition(true);
  node->setAnchorPoint(Vec2(0.5f, 0.5f));
  node->setContentSize(NodeHost::get().getWinSize());
}

}  // namespace

bool Scene::init() {
  makeCanvasSized(this);
  return true;
}

bool Layer::init() {
  makeCanvasSized(this);
  return true;
}

LayerColor* LayerColor::create(Color4B color) {
  const Size s = NodeHost::get().getWinSize();
  return create(color, s.width, s.height);
}

LayerColor* LayerColor::create(Color4B color, float width, float height) {
  return createAutoreleased<LayerColor>(color, width, height);
}

bool LayerColor::init() { return init(Color4B{0, 0, 0, 0}, 0, 0); }

bool LayerColor::init(Color4B color, float width, float height) {
  Layer::init();
  // Unless both sides are positive, the canvas size from Layer::init stays: 300 by 0 changes
  // nothing.
  if (width > 0 && height > 0) setContentSize(Size(width, height));
  setColor(Color3B{color.r, color.g, color.b});
  setOpacity(color.a);
  return true;
}

}  // namespace qv
