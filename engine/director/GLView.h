#pragma once
// The view the canvas is shown in: its frame size in pixels and the design resolution, with the
// exact-fit policy (the canvas stretched independently in x and y to fill the frame).

#include "engine/base/Types.h"

namespace qv {

enum class ResolutionPolicy { ExactFit };

class GLView {
 public:
  void setFrameSize(float width, float height) { frame_ = Size(width, height); }
  Size getFrameSize() const { return frame_; }
  void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
  Size getDesignResolutionSize() const { return design_; }
  bool hasDesignResolution() const { return design_.width > 0 && design_.height > 0; }
  float scaleX() const { return hasDesignResolution() ? frame_.width / design_.width : 1.f; }
  float scaleY() const { return hasDesignResolution() ? frame_.height / design_.height : 1.f; }
  // View pixels (origin top left) to canvas points (origin bottom left), and back.
  Vec2 viewToCanvas(Vec2 view) const;
  Vec2 canvasToView(Vec2 canvas) const;

 private:
  Size frame_;
  Size design_;
};

}  // namespace qv
