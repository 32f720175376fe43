/*
 * Strings the parts of a flip into one sequence and runs it on the item, so a flip counts as a
 * single running action, delays included, and callers can tell from that count whether a button is
 * still busy.
 */
#include "panel/FlipAnimation.h"

#include "app/Globals.h"

namespace {

constexpr float kFlattenSeconds = 0.3f;
constexpr float kSpringSeconds = 0.2f;
constexpr float kFlatHeight = 0.05f;
constexpr float kHopHeight = 10;
constexpr int kHops = 3;

}  // namespace

qv::Action* runFlip(qv::Node* item, const Flip& flip) {
  std::vector<qv::FiniteTimeAction*> steps;
  if (flip.leadingDelay > 0) steps.push_back(qv::DelayTime::create(flip.leadingDelay));
  // ScaleTo aims at an absolute scale, so the button flattens to 5% of POSY whatever it started
  // from; one folded to scale 0 widens to POSX here before it springs.
  steps.push_back(qv::Spawn::create(qv::RotateBy::create(kFlattenSeconds, flip.turn),
                                    qv::ScaleTo::create(kFlattenSeconds, POSX, POSY * kFlatHeight)));
  steps.push_back(qv::Spawn::create(qv::EaseBackInOut::create(qv::ScaleTo::create(kSpringSeconds, flip.endScale)),
                                    qv::JumpBy::create(kSpringSeconds, qv::Vec2(0, 0), kHopHeight, kHops),
                                    qv::RotateBy::create(kSpringSeconds, flip.turn)));
  // Two half turns leave the angle at +-360; the button ends exactly upright.
  steps.push_back(qv::CallFunc::create([](qv::Node* node) { node->setRotation(0); }));
  if (flip.trailingDelay > 0) steps.push_back(qv::DelayTime::create(flip.trailingDelay));
  return item->runAction(qv::Sequence::create(std::move(steps)));
}
