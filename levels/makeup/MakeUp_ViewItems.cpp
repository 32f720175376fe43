// Putting an item on the face and taking it off again, the celebrations that
// go with it, and the eyes following the finger.

#include "engine/services/AudioEngine.h"
#include "levels/makeup/MakeUp_View.h"
#include "levels/makeup/MakeUp_ViewLayout.h"
#include "toolkit/PageEntries.h"
#include "toolkit/ParticleSetup.h"
#include "toolkit/Sounds.h"

using namespace makeup;

namespace {
constexpr float kThumbWobbleDegrees = 4;
constexpr float kThumbWobbleSeconds = 0.2f;
constexpr float kThumbLockSeconds = 0.5f;
constexpr float kAppreciationPause = 4.5f;
constexpr float kBurstDelay = 0.1f;
// The eyes follow a finger this fraction of its distance from them.
constexpr float kEyeFollow = 0.004f;
}  // namespace

void MakeUp_View::touchThumbs(qv::Vec2 itemPoint) {
  const ThumbSprites& thumbs = thumbSprites[size_t(currentTool)];
  for (int i = 1; i <= thumbCount; ++i) {
    // Busy while a tool change settles, a thumbnail was just used, or an item
    // arrow is still turning its page; a thumbnail leaving its page takes no tap.
    if (!hits(thumbs[i], itemPoint) || entryLeaving(thumbs[i]) || bgSprite->getNumberOfRunningActions() > 0 ||
        itemNextArrow->getNumberOfRunningActions() > 0 || itemPrevArrow->getNumberOfRunningActions() > 0)
      continue;
    useThumb(i);
  }
}

void MakeUp_View::useThumb(int thumb) {
  const Tool& tool = kTools[size_t(currentTool)];
  ThumbSprites& thumbs = thumbSprites[size_t(currentTool)];
  TapButtonSound();
  bgSprite->runAction(qv::MoveBy::create(kThumbLockSeconds, {0, 0}));
  for (int i = 1; i <= thumbCount; ++i) {
    thumbs[i]->stopAllActions();
    thumbs[i]->setRotation(0);
  }
  qv::Sprite* part = this->*tool.part;
  int& worn = preValue[currentTool];
  // Taken off only when it is what the face shows: once the look was reset
  // elsewhere, the remembered item is no longer on.
  if (worn == thumb && *tool.global == thumb) {
    *tool.global = tool.removal;
    if (tool.removal == 0)
      part->setVisible(false);
    else
      part->setTexture(numberedFile(tool.partImage, tool.removal));
    worn = 0;
    return;
  }
  *tool.global = thumb;
  if (tool.removal == 0) part->setVisible(true);
  part->setTexture(numberedFile(tool.partImage, thumb));
  worn = thumb;
  for (int b = 0; b < tool.burstCount; ++b)
    burstLayers[size_t(b)]->ResetParticle(false, units(tool.bursts[size_t(b)]), kBurstDelay);
  Ideal_Effect(thumbs[thumb]);
  if (appreciationReady) {
    appreciationReady = false;
    scheduleOnce([this](float) { startAPPRECIATION(); }, "startAPPRECIATION", kAppreciationPause);
    appreciationVocal();
  }
  partDone[size_t(currentTool)] = true;
}

void MakeUp_View::Ideal_Effect(qv::Node* thumb) {
  thumb->runAction(
      qv::RepeatForever::create(qv::Sequence::create(qv::RotateTo::create(kThumbWobbleSeconds, -kThumbWobbleDegrees),
                                                     qv::RotateTo::create(kThumbWobbleSeconds, kThumbWobbleDegrees))));
}

void MakeUp_View::appreciationVocal() {
  qv::AudioEngine* audio = qv::AudioEngine::getInstance();
  audio->stopEffect(vocalId);
  const uint32_t r = (qv::arc4random() & 7) + 1;
  vocalId = audio->playEffect(kAppreciations[r - 1], false);
}

void MakeUp_View::startAPPRECIATION() { appreciationReady = true; }

void MakeUp_View::DoEyeRotation(const qv::Touch* touch) {
  touchPoint = layerPoint(touch);
  eyeColorPart->setPosition(eyeRestPosition + (touchPoint - eyeRestPosition) * kEyeFollow);
}

void MakeUp_View::StopEyeRotation(const qv::Touch* touch) {
  touchPoint = layerPoint(touch);
  eyeColorPart->setPosition(eyeRestPosition);
}
