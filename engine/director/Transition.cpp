/*
 * A scene that holds two others and shows one of them under a colour cover: begin() zeroes the
 * clock and enters the incoming scene, advance() moves the clock on, and visit() picks scene and
 * opacity from it.
 */
#include "engine/director/Transition.h"

#include <algorithm>

#include "engine/render/Renderer.h"

namespace qv {

TransitionFade* TransitionFade::create(float duration, Scene* incoming, Color3B color) {
  return createAutoreleased<TransitionFade>(duration, incoming, color);
}

bool TransitionFade::init(float duration, Scene* incoming, Color3B color) {
  if (!incoming || !Scene::init()) return false;
  duration_ = std::max(duration, 0.f);
  in_ = incoming;
  color_ = color;
  return true;
}

void TransitionFade::begin(Scene* outgoing) {
  out_ = outgoing;
  elapsed_ = 0;
  if (out_) out_->onExitTransitionDidStart();
  Node::onEnter();
  in_->onEnter();
}

void TransitionFade::advance(float dt) { elapsed_ += dt; }

uint8_t TransitionFade::fadeOpacity() const {
  if (duration_ <= 0) return 0;
  const double half = duration_ / 2;
  // Rises, then falls: with a duration of 2, both 0.5 and 1.5 seconds give t = 0.5 and an opacity
  // of 128.
  const double t = elapsed_ < half ? elapsed_ / half : (duration_ - elapsed_) / half;
  return uint8_t(std::clamp(t, 0.0, 1.0) * 255.0 + 0.5);
}

void TransitionFade::visit(Renderer& renderer, const Affine& parentTransform, uint8_t parentOpacity) {
  // The swap comes half-way, when the cover is opaque and hides it; with no outgoing scene the
  // incoming one shows from the start.
  Scene* shown = elapsed_ < duration_ / 2 && out_ ? out_.get() : in_.get();
  if (shown) shown->visit(renderer, parentTransform, parentOpacity);
  const Size canvas = getContentSize();
  renderer.fillRect(Rect(0, 0, canvas.width, canvas.height), parentTransform,
                    Color4B{color_.r, color_.g, color_.b, fadeOpacity()}, BlendFunc::alphaBlend(), ColorMask::all());
}

}  // namespace qv
