#pragma once
// The round-fade transition: the old scene fades to a colour (black by default) over the first half of
// the duration, the new one fades in from it over the second. The incoming scene enters when the
// transition starts; the outgoing scene exits when it ends. Input is ignored while it runs.

#include "engine/scene/Scene.h"

namespace qv {

class TransitionFade : public Scene {
 public:
  static TransitionFade* create(float duration, Scene* incoming, Color3B color = Color3B::black());
  bool init(float duration, Scene* incoming, Color3B color);

  Scene* inScene() const { return in_.get(); }
  Scene* outScene() const { return out_.get(); }
  float duration() const { return duration_; }
  double elapsed() const { return elapsed_; }
  bool finished() const { return elapsed_ >= duration_ - kEpsilon; }
  // Opacity of the fade colour now (0 at the ends, 255 half-way).
  uint8_t fadeOpacity() const;

  // Driven by the director.
  void begin(Scene* outgoing);
  void advance(float dt);
  void visit(Renderer& renderer, const Affine& parentTransform, uint8_t parentOpacity) override;

 private:
  static constexpr double kEpsilon = 1e-6;
  RefPtr<Scene> in_, out_;
  float duration_ = 0;
  double elapsed_ = 0;
  Color3B color_;
};

}  // namespace qv
