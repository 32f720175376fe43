#include "toolkit/HintAnimation.h"

#include <algorithm>

#include "app/Globals.h"

using namespace qv;

namespace {

constexpr Vec2 kCreatedPark(1000000, 1000000);
constexpr Vec2 kHiddenPark(10000, 100000);
constexpr int kRingZ = 100000;

// Fade in, hold, fade out, rest: a 1.5 s cycle.
RepeatForever* blinkForever() {
  return RepeatForever::create(
      Sequence::create(FadeIn::create(0.5f), DelayTime::create(0.5f), FadeOut::create(0.3f), DelayTime::create(0.2f)));
}

Sprite* parkedSprite(Layer* layer, const char* file, const char* name) {
  Sprite* sprite = Sprite::create(file);
  sprite->setName(name);
  sprite->setScale(POSXY);
  sprite->setPosition(kCreatedPark);
  layer->addChild(sprite);
  sprite->setOpacity(0);
  return sprite;
}

void park(Sprite* sprite) {
  // Stopping comes first: a slide or blink left running would overwrite the position and opacity
  // set below.
  sprite->stopAllActions();
  sprite->setPosition(kHiddenPark);
  sprite->setOpacity(0);
}

}  // namespace

// Scales of a ring hint, as factors of POSXY: where it starts, where it shows, how small it pulses.
struct HintAnimation::RingSize {
  float start, shown, pulse;
};

HintAnimation* HintAnimation::create() { return createAutoreleased<HintAnimation>(); }

Scene* HintAnimation::scene() { return sceneWith<HintAnimation>(); }

bool HintAnimation::init() {
  if (!Layer::init()) return false;
  setTouchEnabled(true);
  handSprite = parkedSprite(this, "Indication_Hand.png", "handSprite");
  ringSprite = parkedSprite(this, "Indication.png", "ringSprite");
  return true;
}

void HintAnimation::rememberTouch(const std::vector<Touch*>& touches) {
  // Only the first touch counts, and an empty list keeps the last point.
  if (!touches.empty()) touchLocation = touches.front()->getLocation();
}

void HintAnimation::onTouchesBegan(const std::vector<Touch*>& touches) { rememberTouch(touches); }
void HintAnimation::onTouchesMoved(const std::vector<Touch*>& touches) { rememberTouch(touches); }
void HintAnimation::onTouchesEnded(const std::vector<Touch*>& touches) { rememberTouch(touches); }

void HintAnimation::startHandHint() {
  handSprite->stopAllActions();
  handSprite->setRotation(float(hintRotation));
}

void HintAnimation::OneWayHintAnimation(float delay, float fromX, float fromY, float toX, float toY, int repeat,
                                        int duration) {
  startHandHint();
  const Vec2 from(fromX + POSX * 50, fromY), to(toX + POSX * 50, toY);
  handSprite->setPosition(from);
  // The hand is hidden before the zero-length move back, so the jump to the start is not seen. One
  // pass lasts duration + 0.2 s: duration 2 and repeat 3 take 6.6 s after the delay.
  auto* slide = Sequence::create(MoveTo::create(float(duration), to), Hide::create(), MoveTo::create(0, from),
                                 DelayTime::create(0.2f), Show::create());
  // The zero-length FadeIn turns a parked hand opaque once the delay ends. Without the clamp, a
  // repeat of -1 would become 4294967295 passes.
  handSprite->runAction(Sequence::create(DelayTime::create(delay), FadeIn::create(0),
                                         Repeat::create(slide, unsigned(std::max(repeat, 0)))));
}

void HintAnimation::TwoWayHintAnimation(float delay, float fromX, float fromY, float toX, float toY, int repeat,
                                        int duration) {
  startHandHint();
  // A one-way slide stopped between its Hide and Show leaves the hand invisible, so it is shown
  // again here.
  handSprite->runAction(Show::create());
  handSprite->setPosition(fromX, fromY);
  // The way back is visible and as long as the way out: duration 2 and repeat 3 take 12 s.
  auto* slide = Sequence::create(MoveTo::create(float(duration), Vec2(toX, toY)),
                                 MoveTo::create(float(duration), Vec2(fromX, fromY)));
  handSprite->runAction(Sequence::create(DelayTime::create(delay), FadeIn::create(0),
                                         Repeat::create(slide, unsigned(std::max(repeat, 0)))));
}

void HintAnimation::BlinkHint(Vec2 at) {
  startHandHint();
  handSprite->runAction(Show::create());
  handSprite->setPosition(at);
  handSprite->runAction(blinkForever());
}

// The blink cycle runs from the start; the hand stays at scale 0 until the delay has passed.
void HintAnimation::BlinkHint(Vec2 at, float delay) {
  handSprite->setScale(0);
  handSprite->stopAllActions();
  handSprite->runAction(Sequence::create(DelayTime::create(delay), ScaleTo::create(0, POSX, POSY)));
  handSprite->setRotation(float(hintRotation));
  handSprite->runAction(Show::create());
  handSprite->setPosition(at);
  handSprite->runAction(blinkForever());
}

// The ring stays transparent until the delay has passed while its pulse already runs.
void HintAnimation::ringHint(Vec2 at, float delay, const RingSize& size) {
  ringSprite->setScale(POSXY * size.start);
  ringSprite->stopAllActions();
  ringSprite->setLocalZOrder(kRingZ);
  ringSprite->runAction(
      Sequence::create(DelayTime::create(delay), FadeTo::create(0.01f, 255), ScaleTo::create(0, POSXY * size.shown)));
  ringSprite->setRotation(float(hintRotation));
  ringSprite->runAction(Show::create());
  ringSprite->setPosition(at);
  ringSprite->runAction(
      RepeatForever::create(Sequence::create(ScaleTo::create(0.5f, POSXY * size.pulse), DelayTime::create(0.01f),
                                             ScaleTo::create(0.5f, POSXY * size.shown), DelayTime::create(0.01f))));
}

void HintAnimation::RoundHint(Vec2 at, float delay) { ringHint(at, delay, {1.0f, 0.8f, 0.3f}); }
// Start and shown sizes are half of RoundHint's, but the pulse goes down to a third of its value,
// 0.1 against 0.3.
void HintAnimation::RoundHint_small(Vec2 at, float delay) { ringHint(at, delay, {0.5f, 0.4f, 0.1f}); }

void HintAnimation::HideHint() {
  park(handSprite);
  park(ringSprite);
}

void HintAnimation::HideRoundHint() { park(ringSprite); }
