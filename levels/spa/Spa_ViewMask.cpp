// The two mask treatments of pages 1 and 2: the brush painting into the mask
// canvas, the shower that carries the rinse, and the towel that dries the face.

#include <cmath>

#include "app/Globals.h"
#include "engine/base/PortableMath.h"
#include "levels/spa/Spa_View.h"
#include "levels/spa/Spa_ViewLayout.h"
#include "panel/SettingPanal.h"

using namespace spa;

namespace {

// The canvas's tag: whether it needs a fresh picture of the face.
constexpr int kNeedsSnapshot = 1;
constexpr int kHoldsSnapshot = 2;

// The brush paints from this far from the finger while it moves.
constexpr qv::Vec2 kBrushTip = {-20, 110};  // layout units
constexpr float kDirtySoundPause = 1.1f;
constexpr float kRubSoundPause = 1.0f;
// The towel's rub and wipe squares, above the finger, in layout units.
constexpr qv::Vec2 kRubLift = {0, 50};
constexpr qv::Vec2 kWipeLift = {0, 150};
constexpr qv::Vec2 kTowelSquare = {35, 35};
// Where the shower's spray and probe sit from the finger, in design points.
constexpr qv::Vec2 kSprayOffset = {-55, 190};
constexpr qv::Vec2 kShowerProbeOffset = {-133, 14};

qv::Rect squareAbove(qv::Vec2 finger, qv::Vec2 lift) {
  const qv::Vec2 corner = finger + units(lift);
  return {corner.x, corner.y, POSX * kTowelSquare.x, POSY * kTowelSquare.y};
}

}  // namespace

void Spa_View::reset() {
  if (maskCanvas->getTag() != kNeedsSnapshot) return;
  maskComplete = 0;
  maskCoverCount = 0;
  for (qv::Sprite* checkpoint : maskCheckpoints) checkpoint->setTag(10);
  for (qv::Sprite* mask : {firstMask, secondMask}) {
    mask->setTag(0);
    mask->setOpacity(255);
  }
  maskCanvas->setTag(kHoldsSnapshot);
  // The canvas shows the clean face where the real one is and so hides the
  // mask beneath it until the brush wears the picture away.
  maskCanvas->clear(0, 0, 0, 0);
  maskCanvas->begin();
  maskCanvas->drawNode(background);
  maskCanvas->drawNode(faceLayer);
  maskCanvas->end();
}

void Spa_View::clear() {
  unscheduleUpdate();
  maskCanvas->clear(0, 0, 0, 0);
  maskCanvas->setTag(kNeedsSnapshot);
}

void Spa_View::pickBrush(Tool tool) {
  const MaskTreatment& m = *treatmentOf(tool);
  for (qv::Sprite* drop : waterDrops) {
    drop->setTag(0);
    drop->setOpacity(0);
    drop->setVisible(false);
  }
  panelItems[size_t(m.towel)]->setOpacity(150);
  toolBegan(tool);
  lastBrushPoint = touchPoint + units(m.tipAtPickUp);
  (this->*m.mask)->setVisible(true);
  if (m.shownWithMask) (this->*m.shownWithMask)->setVisible(true);
  reset();
}

void Spa_View::pickShower(Tool tool) {
  toolBegan(tool);
  showerParticle->setLocalZOrder(kShowerWorkingZ);
  showerParticle->resetSystem();
  placeShower();
}

void Spa_View::placeShower() {
  showerParticle->setPosition(touchPoint + kSprayOffset);
  showerProbe->setPosition(touchPoint + kShowerProbeOffset);
}

void Spa_View::moveBrush() {
  const MaskTreatment& m = *treatmentOf(currentTool);
  EyeClose();
  brushPoint = touchPoint + units(kBrushTip);
  brushProbe->setPosition(brushPoint);
  paintStroke();
  coverCheckpoints(m);
  if (maskCoverCount != kCheckpoints) return;
  maskComplete = 1;
  toolEnd(currentTool, true);
  clear();
  if (done(m.brush)) return;
  done(m.brush) = true;
  burstAt((this->*m.mask)->getPosition(), kBurstDelay);
  EyeOpen();
  if (this->*m.oneShot) return;
  this->*m.oneShot = true;
  vocalIndex = m.vocalIndex;
  scheduleOnce([this](float) { PlayVocal(); }, "PlayVocal", 1.0f);
}

// One eraser stamp per unit of the stroke, so a fast finger leaves no gaps;
// each multiplies the canvas alpha by one minus its own and leaves the colour.
void Spa_View::paintStroke() {
  const qv::Vec2 along = brushPoint - lastBrushPoint;
  const float d = qv::portable::hypot(along.x, along.y);
  if (!(d > 1)) return;
  maskCanvas->begin();
  for (int i = 0; i < int(d); ++i) {
    eraserDot->setPosition(lastBrushPoint + along * (float(i) / d));
    eraserDot->setRotation(float(qv::lrand48() % 360));
    maskCanvas->setColorMask(qv::ColorMask::alphaOnly());
    maskCanvas->drawNode(eraserDot);
    maskCanvas->setColorMask(qv::ColorMask::all());
  }
  maskCanvas->end();
  lastBrushPoint = brushPoint;
}

void Spa_View::coverCheckpoints(const MaskTreatment& m) {
  const qv::Rect tip = brushProbe->getBoundingBox();
  for (qv::Sprite* checkpoint : maskCheckpoints) {
    if (checkpoint->getTag() != 10 || !checkpoint->getBoundingBox().intersectsRect(tip)) continue;
    // The background's running delay is the sound's cool-down.
    if (background->getNumberOfRunningActions() == 0) {
      loopSoundId = qv::AudioEngine::getInstance()->playEffect("dirty mask.mp3");
      background->stopAllActions();
      background->runAction(qv::DelayTime::create(kDirtySoundPause));
    }
    (this->*m.mask)->setTag(10);
    checkpoint->setTag(20);
    ++maskCoverCount;
  }
}

void Spa_View::moveShower() {
  EyeClose();
  placeShower();
}

void Spa_View::moveTowel() {
  const MaskTreatment& m = *treatmentOf(currentTool);
  EyeClose();
  if (firstMask->getBoundingBox().intersectsRect(squareAbove(touchPoint, kRubLift)) &&
      background->getNumberOfRunningActions() == 0) {
    loopSoundId = qv::AudioEngine::getInstance()->playEffect("towel RUB.mp3");
    background->stopAllActions();
    background->runAction(qv::DelayTime::create(kRubSoundPause));
  }
  const qv::Rect wipe = squareAbove(touchPoint, kWipeLift);
  for (qv::Sprite* drop : waterDrops)
    if (drop->getTag() == 20 && drop->getBoundingBox().intersectsRect(wipe)) {
      drop->setTag(10);
      drop->setOpacity(0);
      drop->setVisible(false);
    }
  for (qv::Sprite* drop : waterDrops)
    if (drop->getTag() != 10) return;
  for (qv::Sprite* drop : waterDrops) drop->setTag(0);
  done(m.towel) = true;
  burstAt((this->*m.mask)->getPosition(), kBurstDelay);
  EyeOpen();
  if (m.complimentWhenDried) RandomVocal();
  toolEnd(currentTool, true);
  panelItems[size_t(m.towel)]->setOpacity(150);
}
