#pragma once
// A renderer that draws every frame twice, at `scale` of the canvas: once only where it changed since the
// last frame and once whole, and counts the frames whose pictures differ. Attached to the director, it
// checks that drawing only what changed gives the full redraw's pixels, frame by frame.

#include <string>

#include "engine/render/SoftwareRenderer.h"

namespace qvtest {

class RedrawCheck : public qv::Renderer {
 public:
  RedrawCheck(int width, int height, float scale) : scale_(scale), partial_(width, height), whole_(width, height) {
    whole_.setFullRedraw(true);
  }
  int frames() const { return frames_; }
  int differing() const { return differing_; }
  // The first frame that differed (from 0), or -1.
  int firstDiffering() const { return firstDiffering_; }
  // Frames that drew nothing at all, which only drawing what changed allows.
  int idle() const { return idle_; }

  void beginFrame() override {
    partial_.beginFrame();
    whole_.beginFrame();
  }
  void endFrame() override {
    partial_.endFrame();
    whole_.endFrame();
    if (partial_.target()->pixels() != whole_.target()->pixels()) {
      if (firstDiffering_ < 0) firstDiffering_ = frames_;
      ++differing_;
    }
    idle_ += partial_.damage().empty();
    ++frames_;
  }
  void drawTexture(const qv::Texture& texture, const qv::Affine& transform, qv::Color4B tint, qv::BlendFunc blend,
                   qv::ColorMask mask, bool flipX, bool flipY) override {
    for (qv::SoftwareRenderer* r : {&partial_, &whole_})
      r->drawTexture(texture, scaled(transform), tint, blend, mask, flipX, flipY);
  }
  void drawTextureQuad(const qv::Texture& texture, const Quad& quad, const qv::Affine& transform, qv::Color4B tint,
                       qv::BlendFunc blend, qv::ColorMask mask) override {
    for (qv::SoftwareRenderer* r : {&partial_, &whole_})
      r->drawTextureQuad(texture, quad, scaled(transform), tint, blend, mask);
  }
  void fillRect(const qv::Rect& rect, const qv::Affine& transform, qv::Color4B color, qv::BlendFunc blend,
                qv::ColorMask mask) override {
    for (qv::SoftwareRenderer* r : {&partial_, &whole_}) r->fillRect(rect, scaled(transform), color, blend, mask);
  }

 private:
  qv::Affine scaled(const qv::Affine& t) const {
    return {scale_ * t.a, scale_ * t.b, scale_ * t.c, scale_ * t.d, scale_ * t.tx, scale_ * t.ty};
  }
  float scale_;
  qv::SoftwareRenderer partial_, whole_;
  int frames_ = 0, differing_ = 0, firstDiffering_ = -1, idle_ = 0;
};

}  // namespace qvtest
