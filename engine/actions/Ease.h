/*
 * An EaseAction holds one interval action and a curve choice, and takes over its start, stop and
 * update, so the pair can be used wherever an IntervalAction is accepted, including inside another
 * ease. The small structs at the end hold no state: each forwards to EaseAction::create with its
 * kind fixed. What they return is therefore a plain EaseAction, and code that needs to know the
 * curve asks kind().
 */
#pragma once
// Easing wrappers: they run an inner interval action with its time bent by an easing curve.

#include "engine/actions/Action.h"

namespace qv {

enum class EaseKind {
  BackIn,
  BackOut,
  BackInOut,
  BounceIn,
  BounceOut,
  BounceInOut,
  ElasticIn,
  ElasticOut,
  ElasticInOut
};

// The curve itself, for t in [0, 1]; `period` is used by the elastic curves.
float easeCurve(EaseKind kind, float t, float period = 0.3f);

class EaseAction : public IntervalAction {
 public:
  // The default period of 0.3 is written out again in easeCurve, in period_ and in the three
  // elastic structs, so a new default has to be changed in all of them.
  static EaseAction* create(EaseKind kind, IntervalAction* inner, float period = 0.3f);
  bool init(EaseKind kind, IntervalAction* inner, float period);
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  EaseAction* clone() const override;
  EaseAction* reverse() const override;
  // The pointer is borrowed from inner_; a caller that keeps it longer than this wrapper must hold
  // a reference of its own.
  IntervalAction* getInnerAction() const { return inner_.get(); }
  EaseKind kind() const { return kind_; }

 private:
  EaseKind kind_ = EaseKind::BackOut;
  float period_ = 0.3f;
  RefPtr<IntervalAction> inner_;
};

// Named constructors in the shapes game code reads best.
struct EaseBackIn {
  static EaseAction* create(IntervalAction* a) { return EaseAction::create(EaseKind::BackIn, a); }
};
struct EaseBackOut {
  static EaseAction* create(IntervalAction* a) { return EaseAction::create(EaseKind::BackOut, a); }
};
struct EaseBackInOut {
  static EaseAction* create(IntervalAction* a) { return EaseAction::create(EaseKind::BackInOut, a); }
};
struct EaseBounceIn {
  static EaseAction* create(IntervalAction* a) { return EaseAction::create(EaseKind::BounceIn, a); }
};
struct EaseBounceOut {
  static EaseAction* create(IntervalAction* a) { return EaseAction::create(EaseKind::BounceOut, a); }
};
struct EaseBounceInOut {
  static EaseAction* create(IntervalAction* a) { return EaseAction::create(EaseKind::BounceInOut, a); }
};
struct EaseElasticIn {
  static EaseAction* create(IntervalAction* a, float period = 0.3f) {
    return EaseAction::create(EaseKind::ElasticIn, a, period);
  }
};
struct EaseElasticOut {
  static EaseAction* create(IntervalAction* a, float period = 0.3f) {
    return EaseAction::create(EaseKind::ElasticOut, a, period);
  }
};
struct EaseElasticInOut {
  static EaseAction* create(IntervalAction* a, float period = 0.3f) {
    return EaseAction::create(EaseKind::ElasticInOut, a, period);
  }
};

}  // namespace qv
