// The tools of pages 3 to 5: cucumber slices and the shower that rinses them
// off, the pimple remover and the cotton swab, the tweezers, the steamer and
// the nose strip.

#include "app/Globals.h"
#include "levels/spa/Spa_View.h"
#include "levels/spa/Spa_ViewLayout.h"
#include "panel/SettingPanal.h"
#include "toolkit/HintAnimation.h"
#include "toolkit/ImageChangeAction.h"
#include "toolkit/NodeBuilders.h"

using namespace spa;

namespace {

// In design points unless said otherwise.
constexpr qv::Vec2 kLeftEyeRest = {421, 358};   // layout units
constexpr qv::Vec2 kRightEyeRest = {605, 358};  // layout units
constexpr float kSlideOnSeconds = 0.2f;
constexpr qv::Vec2 kCucumbersBurst = {534, 459};

// The pimple remover and the cotton swab: where the probe stands from the
// finger (x in layout units, y in design points), what it takes off, and the
// sound of each.
struct SpotTool {
  Tool tool;
  float probeUnitsX;
  float probeY;
  std::array<qv::Sprite*, Spa_View::kSpots> Spa_View::* targets;
  const char* sound;
};
constexpr std::array<SpotTool, 2> kSpotTools = {{
    {.tool = kPimpleRemover,
     .probeUnitsX = 5,
     .probeY = 210,
     .targets = &Spa_View::pimpleDots,
     .sound = "pimple remove.mp3"},
    {.tool = kCottonSwab,
     .probeUnitsX = -10,
     .probeY = 210,
     .targets = &Spa_View::pimpleMarks,
     .sound = "Cotton Swab.mp3"},
}};
constexpr const char* kSpotParticle = "EatingView_OrangeFruit.plist";
constexpr int kSpotParticleZ = 100;
constexpr float kRingDelay = 0.1f;
constexpr long kSpotlessChance = 3;

// Tweezers: the plucking spot's corner from the finger and its side, in
// layout units; the hair's flight.
constexpr qv::Vec2 kPluckCorner = {90, 180};
constexpr float kPluckSide = 5;
constexpr float kTweezerSnap = 0.1f;
constexpr float kHairJumpHeight = 100;
constexpr float kHairSpinSeconds = 0.5f;
constexpr float kHairFall = -2000;
constexpr float kHairFallSeconds = 1.0f;

constexpr float kSteamLift = 246;
constexpr float kSteamSeconds = 2.0f;
constexpr qv::Vec2 kSteamBurst = {512, 384};

// The nose strip, in layout units: it hangs 100 above the finger and lands
// when its 10 by 10 square meets the nose's.
constexpr float kStripLift = 100;
constexpr float kStripSquare = 10;
constexpr qv::Vec2 kNoseCorner = {513, 359};
constexpr qv::Vec2 kStripOnNose = {513, 344};
constexpr qv::Vec2 kNoseRing = {513, 359};
constexpr qv::Vec2 kNoseHand = {563, 309};
constexpr float kNoseHandDelay = 1.0f;
constexpr int kStripOnNoseZ = 25;
constexpr float kInputBackSeconds = 1.0f;
constexpr float kTouchBackSeconds = 0.2f;
constexpr qv::Vec2 kStripPulledTo = {1500, 344};
constexpr float kPeelSeconds = 0.3f;
constexpr float kPeelBurstDelay = 0.2f;

qv::AudioEngine* audio() { return qv::AudioEngine::getInstance(); }

// Any number other than the pimple remover's yields the swab's row, so this is meant for those two
// tools alone.
const SpotTool& spotToolOf(int tool) { return kSpotTools[tool == kPimpleRemover ? 0 : 1]; }

template <size_t N>
bool allTagged(const std::array<qv::Sprite*, N>& nodes) {
  // The tag must be exactly 10. Callers use this after a finished round: they give the first node
  // 20, which makes the answer false from then on.
  for (const qv::Sprite* node : nodes)
    if (node->getTag() != 10) return false;
  return true;
}

}  // namespace

void Spa_View::pickCucumberShower(Tool tool) {
  toolBegan(tool);
  EyeClose();
  showerParticle->setLocalZOrder(kShowerWorkingZ);
  showerParticle->resetSystem();
  placeShower();
}

// The rings show where the tool's spots are.
void Spa_View::pickSpotTool(Tool tool) {
  ringSpots(this->*spotToolOf(tool).targets);
  toolBegan(tool);
}

void Spa_View::ringSpots(const std::array<qv::Sprite*, kSpots>& spots) {
  // Hint i belongs to spot i, which lets moveSpotTool hide the ring of the spot it takes off. A
  // spot already removed is parked at {10000, 10000}, so its ring appears far off the screen.
  for (size_t i = 0; i < spots.size(); ++i) hints[i]->RoundHint_small(spots[i]->getPosition(), kRingDelay);
}

void Spa_View::pickNoseStrip(Tool tool) {
  hints[kNoseHint]->RoundHint(units(kNoseRing), kRingDelay);
  toolBegan(tool);
}

// Only a strip that has landed can be peeled: it lies where the landing put it
// and no finger holds it. A strip just picked up stands at the finger, which
// can be exactly above the nose on some screens.
void Spa_View::peelNoseStrip() {
  qv::Sprite* strip = dragSprites[kNoseStrip];
  const bool landed = strip->getPosition() == units(kStripOnNose) && currentTool != kNoseStrip;
  if (!landed || !hits(strip, touchPoint) || strip->getNumberOfRunningActions() != 0) return;
  audio()->playEffect("Nase Tape.mp3");
  noseStripDone = true;
  hints[kNoseHint]->HideHint();
  strip->runAction(
      qv::Sequence::create(qv::MoveTo::create(kPeelSeconds, units(kStripPulledTo)), qv::ScaleTo::create(0, 0)));
  noseDust->setVisible(false);
  burstAt(units(kStripOnNose), kPeelBurstDelay);
  panelItems[kNoseStrip]->runAction(
      qv::Sequence::create(qv::DelayTime::create(kPeelSeconds), qv::ScaleTo::create(0, 1), qv::FadeTo::create(0, 150)));
  panelItems[kNoseStripPanel]->runAction(
      qv::Sequence::create(qv::DelayTime::create(kPeelSeconds), qv::FadeTo::create(0, 150)));
}

void Spa_View::moveCucumber() {
  qv::Sprite* slice = dragSprites[size_t(currentTool)];
  // An eye's tag is 10 while it is free and 20 while it is covered. Either slice fits either eye;
  // the left one is tried first, and a slice touching both covers just one.
  const qv::Rect box = slice->getBoundingBox();
  if (box.intersectsRect(eyeSpotLeft->getBoundingBox()) && eyeSpotLeft->getTag() == 10)
    placeCucumber(slice, eyeSpotLeft, hints[0], units(kLeftEyeRest));
  else if (box.intersectsRect(eyeSpotRight->getBoundingBox()) && eyeSpotRight->getTag() == 10)
    placeCucumber(slice, eyeSpotRight, hints[1], units(kRightEyeRest));
}

void Spa_View::placeCucumber(qv::Sprite* slice, qv::Sprite* eye, HintAnimation* hint, qv::Vec2 at) {
  audio()->playEffect("Cucumber put.mp3");
  hint->HideRoundHint();
  eye->setTag(20);
  // A leftover action could pull the slice away from its resting point during the slide.
  slice->stopAllActions();
  slice->runAction(qv::MoveTo::create(kSlideOnSeconds, at));
  // The slice's own 20 means it lies on an eye, which is what moveCucumberShower looks for.
  slice->setTag(20);
  // Letting go of the tool ends the drag while the finger is still down, so later moves leave the
  // slice where it lies.
  currentTool = 0;
  EyeClose();
}

// The shower over an eye that holds a slice, whichever slice lies there (the
// left one may rest on the right eye), takes both off and flies them back.
void Spa_View::moveCucumberShower() {
  placeShower();
  qv::Sprite* left = dragSprites[kLeftCucumber];
  qv::Sprite* right = dragSprites[kRightCucumber];
  const qv::Rect probe = showerProbe->getBoundingBox();
  auto rinses = [&probe](const qv::Sprite* eye) {
    return eye->getTag() == 20 && probe.intersectsRect(eye->getBoundingBox());
  };
  if (rinses(eyeSpotLeft) || rinses(eyeSpotRight)) {
    audio()->playEffect("Cucumber pick out.mp3");
    toolEnd(kLeftCucumber, false);
    left->setTag(30);
    toolEnd(kRightCucumber, false);
    right->setTag(30);
    eyeSpotRight->setTag(10);
    eyeSpotLeft->setTag(10);
  }
  if (left->getTag() != 30 || right->getTag() != 30) return;
  left->setTag(0);
  right->setTag(0);
  EyeOpen();
  if (cucumbersDone) return;
  cucumbersDone = true;
  burstAt(kCucumbersBurst, kBurstDelay);
  RandomVocal();
}

void Spa_View::moveSpotTool() {
  // The tool is copied because the code after toolEnd still has to know which one was in use,
  // whatever toolEnd does to currentTool.
  const int tool = currentTool;
  const SpotTool& spot = spotToolOf(tool);
  std::array<qv::Sprite*, kSpots>& targets = this->*spot.targets;
  // Only x is scaled. With POSX at 2 the pimple remover's probe stands 10 to the right of the
  // finger and 210 above it.
  spotProbe->setPosition(touchPoint + qv::Vec2(POSX * spot.probeUnitsX, spot.probeY));
  const qv::Rect probe = spotProbe->getBoundingBox();
  for (size_t i = 0; i < targets.size(); ++i) {
    qv::Sprite* target = targets[i];
    // Tag 10 marks a spot already taken off. The loop does not stop at the first hit, so one move
    // can remove several spots.
    if (target->getTag() == 10 || !target->getBoundingBox().intersectsRect(probe)) continue;
    audio()->playEffect(spot.sound);
    hints[i]->HideRoundHint();
    target->setTag(10);
    // The particles need the spot's old position, so they must be added before the spot is parked.
    AddParticle(this, kSpotParticle, target->getPosition(), false, false, kSpotParticleZ);
    target->setPosition(kParked);
  }
  if (!allTagged(targets)) return;
  // The first one's 20 keeps this from running again.
  targets[0]->setTag(20);
  toolEnd(tool, true);
  burstAt(firstMask->getPosition(), kBurstDelay);
  if (tool != kPimpleRemover) {
    RandomVocal();
    return;
  }
  // The table starts the swab at opacity 150; it comes to full strength here, once all seven dots
  // are gone.
  panelItems[kCottonSwab]->setOpacity(255);
  // One time in three the special line plays, otherwise a random compliment.
  if (qv::lrand48() % kSpotlessChance == 0)
    playVoice("FACE LOOKS SO SPOT LESS.mp3");
  else
    RandomVocal();
}

void Spa_View::moveTweezers() {
  qv::Sprite* tweezers = dragSprites[kTweezers];
  const qv::Vec2 corner = touchPoint + units(kPluckCorner);
  const qv::Rect spot(corner.x, corner.y, POSX * kPluckSide, POSY * kPluckSide);
  for (size_t i = 0; i < browHairs.size(); ++i) {
    qv::Sprite* hair = browHairs[i];
    if (hair->getTag() == 10 || !hair->getBoundingBox().intersectsRect(spot)) continue;
    // While a snap is still running, further hairs are plucked without a new sound or image
    // change, so the snaps do not pile up.
    if (tweezers->getNumberOfRunningActions() == 0) {
      audio()->playEffect("tweezer.mp3");
      tweezers->runAction(qv::Sequence::create(ImageChangeAction::create("spa_eyebrow_remover_2.png", kTweezerSnap),
                                               ImageChangeAction::create("spa_eyebrow_remover_1.png", kTweezerSnap)));
    }
    hints[i]->HideRoundHint();
    hair->setTag(10);
    // The jump has no sideways or upward offset, so the hair rises 100, turns once and is back at
    // its start after 0.5 s. It then drops 2000 in 1 s, out of sight.
    hair->runAction(
        qv::Sequence::create(qv::Spawn::create(qv::JumpBy::create(kHairSpinSeconds, {0, 0}, kHairJumpHeight, 1),
                                               qv::RotateBy::create(kHairSpinSeconds, 360)),
                             qv::MoveBy::create(kHairFallSeconds, {0, kHairFall})));
  }
  if (!allTagged(browHairs)) return;
  eyebrowsDone = true;
  browHairs[0]->setTag(20);
  toolEnd(kTweezers, true);
  EyeOpen();
  burstAt(firstMask->getPosition(), kBurstDelay);
  RandomVocal();
}

// Held over the face for 2 s without a break, the steam has done its work.
void Spa_View::moveSteamer() {
  panelItems[kSteamerShadow]->setVisible(false);
  steamParticle->setPosition(touchPoint + qv::Vec2(0, kSteamLift));
  // The first mask's sprite serves as the outline of the face; its box can be tested even while it
  // is invisible.
  if (dragSprites[kSteamer]->getBoundingBox().intersectsRect(firstMask->getBoundingBox())) {
    EyeClose();
    // The timer is keyed by name so that the branch below can cancel it when the steamer leaves
    // the face. It runs on time, not on moves, so a finger held still also finishes the job.
    scheduleOnce([this](float) { steamComplition(); }, "steamComplition", kSteamSeconds);
  } else {
    unschedule("steamComplition");
  }
}

void Spa_View::steamComplition() {
  toolEnd(kSteamer, true);
  if (steamDone) return;
  steamDone = true;
  EyeOpen();
  burstAt(kSteamBurst, kBurstDelay);
  RandomVocal();
}

void Spa_View::moveNoseStrip() {
  const qv::Vec2 corner = touchPoint + qv::Vec2(0, POSY * kStripLift);
  dragSprites[kNoseStrip]->setPosition(corner);
  const qv::Vec2 nose = units(kNoseCorner);
  // Two 10 by 10 squares are compared. At a scale of 1 the nose's starts at {513, 359}, so the
  // strip lands when the finger is within 10 of x 513 and within 10 of y 259, the strip hanging
  // 100 higher.
  const qv::Rect strip(corner.x, corner.y, POSX * kStripSquare, POSY * kStripSquare);
  if (noseStripDone || !strip.intersectsRect({nose.x, nose.y, POSX * kStripSquare, POSY * kStripSquare})) return;
  panel()->showSettingPanal();
  hints[kNoseHint]->HideRoundHint();
  // Input pauses while the strip settles: the previous arrow returns after 1 s and touches 0.2 s
  // later, through NoseMaskComplete.
  TouchOff();
  prevButton->setEnabled(false);
  scheduleOnce([this](float) { NoseMaskComplete(); }, "NoseMaskComplete", kInputBackSeconds);
  // This exact resting place is what peelNoseStrip recognises as a strip on the nose.
  dragSprites[kNoseStrip]->setPosition(units(kStripOnNose));
  dragSprites[kNoseStrip]->setLocalZOrder(kStripOnNoseZ);
  hints[kNoseHint]->BlinkHint(units(kNoseHand), kNoseHandDelay);
  // With no tool in hand, the next touch can peel the strip instead of dragging it on.
  currentTool = 0;
}

void Spa_View::NoseMaskComplete() {
  prevButton->setEnabled(true);
  scheduleOnce([this](float) { TouchOn(); }, "TouchOn", kTouchBackSeconds);
}
