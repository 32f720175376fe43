/*
 * Bends the progress of another interval action. EaseAction runs as the action and wraps an inner
 * one: each update sends t through easeCurve() and hands the result to the inner action's
 * update(). Starting and stopping are passed on as well, since the wrapper drives the inner action
 * itself.
 */
#include "engine/actions/Ease.h"

#include <cmath>
#include <numbers>

#include "engine/base/PortableMath.h"

namespace qv {
namespace {

constexpr float kBackOvershoot = 1.70158f;
constexpr float kPi = std::numbers::pi_v<float>;

// Four parabolas that meet at 1. As 7.5625 is 2.75 squared, the first reaches 1 at t = 1/2.75; the
// second bottoms out at 0.75 and is back at 0.25 + 0.75 = 1 at t = 2/2.75.
float bounceOut(float t) {
  if (t < 1 / 2.75f) return 7.5625f * t * t;
  if (t < 2 / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

// The quarter-period shift makes the sine -1 at t = 0, so the curve starts at 0. The period is a
// divisor and must not be zero.
float elasticOut(float t, float period) {
  const float s = period / 4;
  return portable::pow(2.f, -10 * t) * portable::sin((t - s) * 2 * kPi / period) + 1;
}

float elasticIn(float t, float period) {
  const float s = period / 4;
  t -= 1;
  return -portable::pow(2.f, 10 * t) * portable::sin((t - s) * 2 * kPi / period);
}

}  // namespace

float easeCurve(EaseKind kind, float t, float period) {
  // Every curve passes exactly through its ends.
  if (t <= 0) return 0;
  // Without this ElasticOut could end up to 2^-10 away from 1. Input beyond the ends is clamped
  // too, so an ease inside a Back ease does not see the overshoot.
  if (t >= 1) return 1;
  switch (kind) {
    case EaseKind::BackIn:
      // Dips below 0 first: t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088.
      return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
    case EaseKind::BackOut: {
      const float u = t - 1;
      return u * u * ((kBackOvershoot + 1) * u + kBackOvershoot) + 1;
    }
    case EaseKind::BackInOut: {
      const float s = kBackOvershoot * 1.525f;
      float u = t * 2;
      if (u < 1) return (u * u * ((s + 1) * u - s)) / 2;
      u -= 2;
      return (u * u * ((s + 1) * u + s)) / 2 + 1;
    }
    case EaseKind::BounceIn:
      return 1 - bounceOut(1 - t);
    case EaseKind::BounceOut:
      return bounceOut(t);
    case EaseKind::BounceInOut:
      return t < 0.5f ? (1 - bounceOut(1 - t * 2)) * 0.5f : bounceOut(t * 2 - 1) * 0.5f + 0.5f;
    case EaseKind::ElasticIn:
      return elasticIn(t, period);
    case EaseKind::ElasticOut:
      return elasticOut(t, period);
    case EaseKind::ElasticInOut: {
      const float p = period;
      const float u = t * 2;
      return u < 1 ? elasticIn(u, p) * 0.5f : elasticOut(u - 1, p) * 0.5f + 0.5f;
    }
  }
  return t;
}

EaseAction* EaseAction::create(EaseKind kind, IntervalAction* inner, float period) {
  return createAutoreleased<EaseAction>(kind, inner, period);
}

bool EaseAction::init(EaseKind kind, IntervalAction* inner, float period) {
  if (!inner) return false;
  kind_ = kind;
  inner_ = inner;
  period_ = period;
  // The duration is taken once; changing the inner action's later does not reach the ease.
  return initWithDuration(inner->getDuration());
}

void EaseAction::startWithTarget(Node* target) {
  IntervalAction::startWithTarget(target);
  inner_->startWithTarget(target);
}

void EaseAction::stop() {
  inner_->stop();
  IntervalAction::stop();
}

// The value can lie outside 0 to 1 for Back and Elastic kinds, so the inner update() must cope
// with that.
void EaseAction::update(float t) { inner_->update(easeCurve(kind_, t, period_)); }

EaseAction* EaseAction::clone() const { return create(kind_, inner_->clone(), period_); }

EaseAction* EaseAction::reverse() const {
  // Indexed by the kind's number, so the order must match EaseKind. In and Out swap because a
  // curve played backwards is 1 - f(1 - t).
  static constexpr EaseKind kReversed[] = {EaseKind::BackOut,    EaseKind::BackIn,    EaseKind::BackInOut,
                                           EaseKind::BounceOut,  EaseKind::BounceIn,  EaseKind::BounceInOut,
                                           EaseKind::ElasticOut, EaseKind::ElasticIn, EaseKind::ElasticInOut};
  auto* innerReversed = dynamic_cast<IntervalAction*>(inner_->reverse());
  return create(kReversed[int(kind_)], innerReversed ? innerReversed : inner_->clone(), period_);
}

}  // namespace qv
