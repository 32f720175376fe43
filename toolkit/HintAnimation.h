#pragma once
// A transparent overlay that shows the player where to act: a pointing hand that slides or blinks and
// a ring that pulses. Each sprite shows at most one hint at a time; starting a hint replaces what the
// sprite was doing, and hiding parks it off screen, transparent, ready for the next hint. Points are
// in the coordinates of the screen layer holding the overlay, which sits at that layer's origin.

#include <vector>

#include "engine/Engine.h"

class HintAnimation : public qv::Layer {
 public:
  static HintAnimation* create();
  static qv::Scene* scene();
  ~HintAnimation() override = default;
  bool init() override;

  void onTouchesBegan(const std::vector<qv::Touch*>& touches) override;
  void onTouchesMoved(const std::vector<qv::Touch*>& touches) override;
  void onTouchesEnded(const std::vector<qv::Touch*>& touches) override;

  // The hand slides from one point to the other `repeat` times, both ends shifted POSX*50 right.
  void OneWayHintAnimation(float delay, float fromX, float fromY, float toX, float toY, int repeat, int duration);
  // The hand slides to a point and back, `repeat` times.
  void TwoWayHintAnimation(float delay, float fromX, float fromY, float toX, float toY, int repeat, int duration);
  // The hand blinks at a point forever, at once or only once `delay` has passed.
  void BlinkHint(qv::Vec2 at);
  void BlinkHint(qv::Vec2 at, float delay);
  // The ring pulses at a point forever once `delay` has passed, at normal or half size.
  void RoundHint(qv::Vec2 at, float delay);
  void RoundHint_small(qv::Vec2 at, float delay);
  void HideHint();
  void HideRoundHint();

  qv::Sprite* handSprite = nullptr;
  qv::Sprite* ringSprite = nullptr;
  int hintRotation = 0;
  qv::Vec2 touchLocation;

 private:
  struct RingSize;
  void startHandHint();
  void ringHint(qv::Vec2 at, float delay, const RingSize& size);
  void rememberTouch(const std::vector<qv::Touch*>& touches);
};
