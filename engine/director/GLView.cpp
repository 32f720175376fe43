/*
 * Maps points between view pixels and canvas points, scaling x and y separately and flipping y;
 * the frame size serves as the canvas until a design resolution is set.
 */
#include "engine/director/GLView.h"

namespace qv {

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy) { design_ = Size(width, height); }

Vec2 GLView::viewToCanvas(Vec2 view) const {
  const Size canvas = hasDesignResolution() ? design_ : frame_;
  const float sx = frame_.width > 0 ? canvas.width / frame_.width : 1.f;
  const float sy = frame_.height > 0 ? canvas.height / frame_.height : 1.f;
  // The flip follows the scaling: with a frame 480 high and a canvas 960 high, view y 120 gives
  // 960 - 240 = 720.
  return {view.x * sx, canvas.height - view.y * sy};
}

Vec2 GLView::canvasToView(Vec2 canvas) const {
  const Size c = hasDesignResolution() ? design_ : frame_;
  const float sx = c.width > 0 ? frame_.width / c.width : 1.f;
  const float sy = c.height > 0 ? frame_.height / c.height : 1.f;
  return {canvas.x * sx, (c.height - canvas.y) * sy};
}

}  // namespace qv
