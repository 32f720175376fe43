/*
 * Builds an idle swing as a single repeating action.
 */
#include "frontend/ButtonEffects.h"

namespace {
constexpr float kSwingSeconds = 0.5f;
}  // namespace

qv::Action* wobble(float wait, float dx, float degrees) {
  // MoveBy is relative, so dx and -dx cancel and each round ends where it began; a wait of 5 makes
  // a round of 5 + 0.5 + 0.5 = 6 seconds.
  return qv::Repeat::create(qv::Sequence::create(qv::DelayTime::create(wait),
                                                 qv::Spawn::create(qv::MoveBy::create(kSwingSeconds, qv::Vec2(dx, 0)),
                                                                   qv::RotateTo::create(kSwingSeconds, degrees)),
                                                 qv::Spawn::create(qv::MoveBy::create(kSwingSeconds, qv::Vec2(-dx, 0)),
                                                                   qv::RotateTo::create(kSwingSeconds, 0))),
                            qv::Node::kRepeatForever);
}
