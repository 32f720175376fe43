// The hint: a marker on one object the player may find now, the button
// wobbling with a countdown from 10, and 12 s before the next hint, timed by an
// action on the background.
#include <string>

#include "app/Globals.h"
#include "levels/hidden/phase_1_hidden_objects.h"
#include "toolkit/NodeEffects.h"
#include "toolkit/Sounds.h"

using namespace hidden;

namespace {

constexpr float kHintTimerSeconds = 12;
constexpr int kButtonWobbles = 17;
constexpr int kObjectWobbles = 3;
constexpr float kTickSeconds = 1;
constexpr float kTouchPause = 0.5f;
constexpr const char* kMarker = "RoundParticleWhenPowerApply.plist";
constexpr int kMarkerZ = 20;

}  // namespace

void phase_1_hidden_objects::hint_method() {
  if (background->getNumberOfRunningActions() > 0) return;
  TapSound();
  hintCount = kHintSeconds;
  hintLabel->setString(std::to_string(hintCount));
  JellyEffect_three(hintButton, kButtonWobbles);
  hintLabel->setVisible(true);
  check_rand_value();
  // Eleven ticks, one a second: 9 down to 0, then the label goes.
  schedule([this](float) { lable_hint(); }, "lable_hint", kTickSeconds, unsigned(kHintSeconds), 0);
  setTouchEnabled(false);
  scheduleOnce([this](float) { set_touch(); }, "set_touch", kTouchPause);
  background->stopAllActions();
  background->runAction(qv::DelayTime::create(kHintTimerSeconds));
}

// Drawn among the objects still wanted whose bubbles are on show, each as
// likely as the others, so a hint with none on show ends at once instead of
// drawing forever. A bubble found a moment ago still shows for half a second,
// but its object is in flight to it and must not be caught by the wobble.
void phase_1_hidden_objects::check_rand_value() {
  std::array<int, kObjectCount> shown{};
  size_t count = 0;
  for (int i = 0; i < kObjectCount; ++i)
    if (bubbles[size_t(i)]->isVisible() && bubbles[size_t(i)]->getOpacity() != kFoundOpacity) shown[count++] = i;
  if (count == 0) {
    qv::logTagged("HIDDEN", "hint: no object is wanted on the strip; no marker");
    return;
  }
  qv::Sprite* object = roomObjects[size_t(shown[qv::arc4random() % count])];

  hintParticle = qv::ParticleSystem::create(kMarker);
  if (hintParticle) {
    hintParticle->setName("hintParticle");
    hintParticle->setScale(POSX, POSY);
    addChild(hintParticle, kMarkerZ);
    hintParticle->setPosition(object->getPosition());
  } else {
    qv::logTagged("HIDDEN", "hint: no marker from \"%s\"", kMarker);
  }
  object->stopAllActions();
  JellyEffect_three(object, kObjectWobbles);
}

void phase_1_hidden_objects::lable_hint() {
  if (hintCount == 0) {
    hintLabel->setVisible(false);
    return;
  }
  --hintCount;
  hintLabel->setString(std::to_string(hintCount));
}
