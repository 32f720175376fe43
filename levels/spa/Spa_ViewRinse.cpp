// What the level does once a frame: the rinse of a mask under its shower and
// the check that the whole treatment is done; and the voice lines.

#include <algorithm>
#include <array>

#include "app/Globals.h"
#include "levels/spa/Spa_View.h"
#include "levels/spa/Spa_ViewLayout.h"
#include "panel/SettingPanal.h"
#include "toolkit/ParticleSetup.h"

using namespace spa;

namespace {

// The rinse lowers opacity this much a frame.
constexpr int kRinseStep = 3;
constexpr float kDropFadeSeconds = 1.0f;
constexpr float kCompleteBurstDelay = 0.5f;

// Lines of PlayVocal, by vocalIndex (1 to 9).
constexpr std::array<const char*, 9> kVocals = {
    "APPLY THE MASK .mp3", "LOOKS BETTER .mp3",         "SOAP IS VERY NICE .mp3",
    "FEELING FRESH.mp3",   "HMM FEELING GOOD .mp3",     "WOW REFRESHING .mp3",
    "NO MORE PIMPLES.mp3", "NO MORE DARK CIRCLES .mp3", "LOVE THE STEAM .mp3",
};
// Compliments of RandomVocal, by arc4random() % 5; the last draw says nothing.
constexpr std::array<const char*, 5> kCompliments = {"IMPRESSIVE .mp3", "MARVELOUS .mp3", "SO CLEVER .mp3",
                                                     "SUPERB .mp3", nullptr};

void fade(qv::Node* node) { node->setOpacity(uint8_t(std::max(0, node->getOpacity() - kRinseStep))); }

}  // namespace

void Spa_View::update(float) {
  for (const MaskTreatment& m : kMaskTreatments) rinse(m);
}

// Counted in frames: a mask at 255 is gone after 85 of them.
void Spa_View::rinse(const MaskTreatment& m) {
  qv::Sprite* mask = this->*m.mask;
  if (!showerProbe->getBoundingBox().intersectsRect((this->*m.hitBox)->getBoundingBox()) || currentTool != m.shower ||
      mask->getTag() != 10)
    return;
  if (mask->getOpacity() > 0) {
    fade(mask);
    if (m.fadesFaceMarks) {
      fade(darkCircleLeft);
      fade(darkCircleRight);
      if (fadesSkinOverlay()) fade(skinOverlay);
    }
    maskCanvas->setTag(1);
  }
  if (mask->getOpacity() == 0) finishRinse(m);
}

// The skin overlay goes with the first rinse once the green mask has been
// fully painted.
bool Spa_View::fadesSkinOverlay() const { return mask2Applied && skinOverlayGone == 0; }

void Spa_View::finishRinse(const MaskTreatment& m) {
  qv::Sprite* mask = this->*m.mask;
  if (maskComplete == 1) {
    maskComplete = 0;
    if (!done(m.shower)) {
      done(m.shower) = true;
      burstAt(mask->getPosition(), kBurstDelay);
      EyeOpen();
      playVoice("FEELING REFRESHED .mp3");
    }
  }
  mask->setTag(0);
  mask->setVisible(false);
  mask->setOpacity(0);
  // With the mask gone the snapshot hides nothing; it would only go on showing
  // the face as it was, dark circles and all.
  clear();
  if (m.fadesFaceMarks) {
    darkCircleLeft->setOpacity(0);
    darkCircleRight->setOpacity(0);
    if (fadesSkinOverlay()) {
      skinOverlay->setOpacity(0);
      skinOverlayGone = 1;
    }
  }
  panelItems[size_t(m.towel)]->setOpacity(255);
  EyeClose();
  for (qv::Sprite* drop : waterDrops)
    if (drop->getTag() == 0) {
      drop->setVisible(true);
      drop->runAction(qv::FadeIn::create(kDropFadeSeconds));
      drop->setTag(20);
    }
  toolEnd(m.shower, true);
}

void Spa_View::viewDone() {
  for (const ToolRecord& record : kToolRecords)
    if (record.completes && !(this->*record.completes)) return;
  unschedule("viewDone");
  panel()->effects_next();
  burstLayer->ResetParticle(true, units({512, 384}), kCompleteBurstDelay);
  playVoice("WOW THE FACE IS GLOWING THANK YOU SO MUCH .mp3");
}

void Spa_View::RandomVocal() { playVoice(kCompliments[qv::arc4random() % kCompliments.size()]); }

void Spa_View::PlayVocal() {
  playVoice(vocalIndex >= 1 && vocalIndex <= int(kVocals.size()) ? kVocals[size_t(vocalIndex - 1)] : nullptr);
}
