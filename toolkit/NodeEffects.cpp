/*
 * Builds short scale and move actions and runs them on the node. The jelly effects and the delayed
 * pulse work around the scale the node has at the call, while the other pulses use POSXY and leave
 * the node there whatever scale it had.
 */
#include "toolkit/NodeEffects.h"

#include <algorithm>

#include "app/Globals.h"

using namespace qv;

namespace {

constexpr float kStep = 0.2f;
// The engine's repeat counts are unsigned; the effects use these two near the top of the range.
constexpr unsigned kJellyEndless = 4294967294u;

// The scale is read once, so repeats do not drift. From scale 1 the steps are (1.1, 0.9), (0.9,
// 1.1) and (1, 1); the 0.1 is a fixed amount, so smaller nodes distort more.
Sequence* jellyCycle(const Node* node) {
  const float sx = node->getScaleX(), sy = node->getScaleY();
  return Sequence::create(ScaleTo::create(kStep, sx + 0.1f, sy - 0.1f), ScaleTo::create(kStep, sx - 0.1f, sy + 0.1f),
                          ScaleTo::create(kStep, sx, sy));
}

Sequence* layoutPulse() {
  return Sequence::create(ScaleTo::create(kStep, POSXY * 1.1f), ScaleTo::create(kStep, POSXY));
}

}  // namespace

void JellyEffect(Node* node, bool endless) {
  node->runAction(Repeat::create(jellyCycle(node), endless ? kJellyEndless : 1u));
}

void JellyEffect_three(Node* node, int times) {
  // A negative count is clamped to 0, since the cast would make it huge.
  node->runAction(Repeat::create(jellyCycle(node), unsigned(std::max(times, 0))));
}

void ScaleInOutEffectOnce(Node* node) {
  Sequence* pulse = layoutPulse();
  pulse->setTag(kScaleInOutTag);
  node->runAction(pulse);
}

void ScaleInOutEffect(Node* node) {
  RepeatForever* pulse = RepeatForever::create(layoutPulse());
  pulse->setTag(kScaleInOutTag);
  node->runAction(pulse);
}

void ScaleInOutEffect(Node* node, float delay) {
  // Reading the scale in the middle of a pulse would fix a wrong rest size: caught at 1.1, the
  // node would keep returning to 1.1.
  if (node->getActionByTag(kScaleInOutTag)) return;
  const float sx = node->getScaleX(), sy = node->getScaleY();
  auto* pulse = Sequence::create(ScaleTo::create(kStep, sx + 0.1f, sy + 0.1f), ScaleTo::create(kStep, sx, sy));
  node->runAction(Sequence::create(DelayTime::create(delay), Repeat::create(pulse, Node::kRepeatForever)));
}

void TapEffect(Node* node) {
  Sequence* pulse = layoutPulse();
  pulse->setTag(kTapEffectTag);
  node->runAction(EaseBackOut::create(pulse));
}

void ToolBackToPositionEffect(Node* node, Vec2 point) {
  // The target is absolute, so the start point does not matter; the easing overshoots it a little
  // before settling.
  EaseAction* back = EaseBackOut::create(MoveTo::create(1.0f, point));
  back->setTag(kToolBackTag);
  node->runAction(back);
}
