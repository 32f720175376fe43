// The search: a tap finds the lowest-numbered object under it whose bubble is
// on show; the object flies into its bubble, a compliment follows, and the
// strip closes up behind the bubble so the first eight still wanted show.
#include <cmath>

#include "app/Globals.h"
#include "levels/hidden/phase_1_hidden_objects.h"
#include "toolkit/ParticleSetup.h"

using namespace hidden;

namespace {

constexpr const char* kFindSound = "object tap sparkle.mp3";
constexpr std::array<const char*, 11> kCompliments = {
    "BRAVO .mp3",     "EXCELLENT .mp3", "GENIUS .mp3",       "GOOD JOB.mp3",   "IMPRESSIVE .mp3",  "MARVELOUS .mp3",
    "SO CLEVER .mp3", "SUPERB .mp3",    "THAT'S GREAT .mp3", "WONDERFUL .mp3", "YOU FOUND IT .mp3"};
constexpr float kComplimentDelay = 0.25f;
constexpr int kFlyingZ = 10;
// Equal to kBubbleLeaves and kTouchPause, so the object lands, its bubble goes and taps come back
// together half a second after the find; change the three as one.
constexpr float kFlightSeconds = 0.5f;
constexpr qv::Vec2 kParked = {10000, 10000};
// The strip closes up just before the found bubble leaves it.
constexpr float kRefillDelay = 0.49f;
constexpr float kFoundBurstDelay = 0.4f;
constexpr float kBubbleLeaves = 0.5f;
constexpr float kTouchPause = 0.5f;

// The places are scaled but the margin is in plain points. The ninth bubble still wanted waits a
// whole stride beyond the first place, well past the last one at 936, so it fails the x test.
bool onPlace(qv::Vec2 p) {
  for (float x : kPlaceX)
    if (std::abs(p.x - POSX * x) <= kOnPlace && std::abs(p.y - POSY * kStripY) <= kOnPlace) return true;
  return false;
}

}  // namespace

// An empty list leaves touchPoint as it was.
void phase_1_hidden_objects::storeTouch(const std::vector<qv::Touch*>& touches) {
  if (!touches.empty()) touchPoint = convertTouchToNodeSpace(touches.front());
}

void phase_1_hidden_objects::onTouchesMoved(const std::vector<qv::Touch*>& touches) { storeTouch(touches); }

void phase_1_hidden_objects::onTouchesEnded(const std::vector<qv::Touch*>& touches) { storeTouch(touches); }

void phase_1_hidden_objects::onTouchesBegan(const std::vector<qv::Touch*>& touches) {
  storeTouch(touches);
  if (const int index = wantedObjectAt(); index >= 0) find(index);
  // complete() raises foundCount to 39, so this equality with 38 holds for one touch and later
  // taps cannot start the ending again.
  if (foundCount == kObjectCount) complete();
}

int phase_1_hidden_objects::wantedObjectAt() const {
  // Where two wanted objects overlap, the lower row wins, whichever is drawn in front. An
  // invisible bubble rules its object out, be it waiting for a place or already found.
  for (size_t i = 0; i < roomObjects.size(); ++i)
    if (hits(roomObjects[i], touchPoint) && roomObjects[i]->getTag() == bubbles[i]->getTag() && bubbles[i]->isVisible())
      return int(i);
  return -1;
}

void phase_1_hidden_objects::find(int index) {
  qv::Sprite* object = roomObjects[size_t(index)];
  qv::Sprite* bubble = bubbles[size_t(index)];
  qv::AudioEngine::getInstance()->playEffect(kFindSound);

  // The remainder is 0 to 10, so this is 1 to 11; vocal_main_method takes the 1 off again and
  // plays nothing for the initial 0.
  vocalIndex = int(qv::arc4random() % kCompliments.size()) + 1;
  unschedule("vocal_main_method");
  scheduleOnce([this](float) { vocal_main_method(); }, "vocal_main_method", kComplimentDelay);

  // Ends a hint's wobble, which would otherwise go on during the flight.
  object->stopAllActions();
  object->setLocalZOrder(kFlyingZ);
  // The target is the bubble's position at this moment; the refill skips found bubbles, so it
  // stays valid until the object arrives.
  object->runAction(
      qv::Sequence::create(qv::MoveTo::create(kFlightSeconds, bubble->getPosition()), qv::MoveTo::create(0, kParked)));
  object->runAction(qv::FadeOut::create(kFlightSeconds));

  ++foundCount;
  // This opacity is the found mark: pos_panel_object and check_rand_value pass over a bubble that
  // has it, so a wanted bubble must not be given it.
  bubble->setOpacity(kFoundOpacity);
  scheduleOnce([this](float) { pos_panel_object(); }, "pos_panel_object", kRefillDelay);
  if (phasse_1_parti) phasse_1_parti->ResetParticle(false, bubble->getPosition(), kFoundBurstDelay);
  bubble->stopAllActions();
  bubble->runAction(
      qv::Sequence::create(qv::DelayTime::create(kBubbleLeaves), qv::MoveTo::create(0, kParked), qv::Hide::create()));

  // Without the pause a second tap could hit the same object while its bubble is still visible,
  // and foundCount would count it twice.
  setTouchEnabled(false);
  scheduleOnce([this](float) { set_touch(); }, "set_touch", kTouchPause);
}

void phase_1_hidden_objects::pos_panel_object() {
  // Advances only for wanted bubbles. Once the first bubble is found, the second moves to slot 0
  // and the ninth to slot 7, where the next loop shows it.
  size_t k = 0;
  for (qv::Sprite* bubble : bubbles) {
    if (bubble->getOpacity() == kFoundOpacity) continue;
    bubble->stopAllActions();
    bubble->setPosition(slotPoints[k++]);
  }
  // Nothing is hidden here: a found bubble leaves by its own action.
  for (qv::Sprite* bubble : bubbles)
    if (onPlace(bubble->getPosition())) bubble->setVisible(true);
}

void phase_1_hidden_objects::vocal_main_method() {
  qv::AudioEngine* audio = qv::AudioEngine::getInstance();
  audio->stopEffect(vocalSoundId);
  if (vocalIndex < 1 || vocalIndex > int(kCompliments.size())) return;
  vocalSoundId = audio->playEffect(kCompliments[size_t(vocalIndex - 1)]);
}
