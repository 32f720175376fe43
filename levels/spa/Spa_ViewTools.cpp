// Touches into tool use: which panel item a touch picks up, which tool's block
// a moving finger drives, and the common pick-up and return of every tool.

#include "app/Globals.h"
#include "levels/spa/Spa_View.h"
#include "levels/spa/Spa_ViewLayout.h"
#include "panel/SettingPanal.h"
#include "toolkit/HintAnimation.h"
#include "toolkit/ParticleSetup.h"
#include "toolkit/Sounds.h"

using namespace spa;

namespace {

// Shared by the flying sprite, its panel item and the steamer's shadow, so all three change at the
// same moment.
constexpr float kToolBackSeconds = 0.5f;
constexpr int kShowerParkedZ = -30;

qv::AudioEngine* audio() { return qv::AudioEngine::getInstance(); }

}  // namespace

// The page layers stand at the level's origin, so their items' boxes are in
// the level's own space, as touchPoint is.
bool Spa_View::panelItemReady(int tool) const {
  // Opacity doubles as the lock: a dimmed item is not ready even when the touch is right on it.
  const qv::Sprite* item = panelItems[size_t(tool)];
  return item->getOpacity() == 255 && hits(item, touchPoint);
}

// toolEnd() leaves actions on both the panel item and the drag sprite, so a tool still flying back
// is not idle.
bool Spa_View::idleInPanel(int tool) const {
  return panelItems[size_t(tool)]->getNumberOfRunningActions() == 0 &&
         dragSprites[size_t(tool)]->getNumberOfRunningActions() == 0;
}

// Walks the tool table in order and starts each record that passes the tests. A record with
// endsTouch stops the walk; without one the later records are still tried and the nose strip gets
// its turn at the end.
void Spa_View::onTouchesBegan(const std::vector<qv::Touch*>& touches) {
  touchPoint = convertTouchToNodeSpace(touches.front());
  // From here update() runs each frame, which is what lets a mask go on rinsing while the finger
  // rests.
  unscheduleUpdate();
  scheduleUpdate();
  for (const ToolRecord& r : kToolRecords) {
    if (!r.dragImage || !panelItemReady(r.tool) || (r.waitsForReturn && !idleInPanel(r.tool))) continue;
    if (r.pickSound) {
      const unsigned id = audio()->playEffect(r.pickSound, r.pickSoundLoops);
      // Only a looping sound needs its id kept, because toolEnd() has to stop it; a one-shot ends
      // by itself.
      if (r.pickSoundLoops) loopSoundId = id;
    }
    // A record's own pick replaces toolBegan() altogether, so it has to do whatever pick-up work
    // the tool needs.
    if (r.pick)
      (this->*r.pick)(r.tool);
    else
      toolBegan(r.tool);
    if (r.workLoop) loopSoundId = audio()->playEffect(r.workLoop, true);
    if (r.line) playSometimes(r.line, r.lineChance);
    if (r.endsTouch) return;
  }
  peelNoseStrip();
}

void Spa_View::onTouchesMoved(const std::vector<qv::Touch*>& touches) {
  touchPoint = convertTouchToNodeSpace(touches.front());
  // 0 means no tool is held. That is also the state after finishRinse() has sent the shower back
  // while the finger is still down.
  if (currentTool == 0) return;
  if (qv::Sprite* drag = dragSprites[size_t(currentTool)]) drag->setPosition(touchPoint);
  if (const auto move = recordOf(currentTool).move) (this->*move)();
}

void Spa_View::onTouchesEnded(const std::vector<qv::Touch*>& touches) {
  touchPoint = convertTouchToNodeSpace(touches.front());
  showerProbe->setPosition(kParked);
  for (HintAnimation* hint : hints) hint->HideRoundHint();
  unschedule("steamComplition");
  panel()->showSettingPanal();
  // With no tool held this passes 0: toolEnd() then skips the flight back but still parks the
  // effects and stops the loop sound.
  toolEnd(currentTool, true);
}

// Swaps the panel item for its drag sprite under the finger. A tool without a drag sprite changes
// nothing, not even currentTool.
void Spa_View::toolBegan(int tool, bool) {
  qv::Sprite* drag = dragSprites[size_t(tool)];
  if (!drag) return;
  TapSound();
  panel()->hideSettingPanal();
  currentTool = tool;
  drag->setPosition(touchPoint);
  // The same z-order again brings the tool in front of its equals.
  drag->setLocalZOrder(drag->getLocalZOrder());
  panelItems[size_t(tool)]->setScale(0);
  drag->setScale(1);
}

// Sends a tool home and, if stopEffects is set, ends its use. With stopEffects false the effects,
// the loop sound and currentTool stay as they are.
void Spa_View::toolEnd(int tool, bool stopEffects) {
  // This looks at the tool in hand, not at the one passed in. When a touch ends, onTouchesEnded()
  // has already shown the panel, for the cucumber shower too.
  if (currentTool != kCucumberShower) panel()->showSettingPanal();
  if (qv::Sprite* drag = tool > 0 ? dragSprites[size_t(tool)] : nullptr) {
    // One slice with a nonzero tag is enough to keep the eyes from being opened here.
    if (dragSprites[kLeftCucumber]->getTag() == 0 && dragSprites[kRightCucumber]->getTag() == 0) EyeOpen();
    qv::Sprite* item = panelItems[size_t(tool)];
    // The sprite flies for 0.5 s, then jumps to the parking place and shrinks to 0. The panel item
    // waits the same 0.5 s before it returns to scale 1, so the two trade places without a gap.
    drag->runAction(qv::Sequence::create(qv::MoveTo::create(kToolBackSeconds, item->getPosition()),
                                         qv::MoveTo::create(0, kParked), qv::ScaleTo::create(0, 0)));
    item->runAction(qv::Sequence::create(qv::DelayTime::create(kToolBackSeconds), qv::ScaleTo::create(0, 1)));
    qv::Sprite* shadow = panelItems[kSteamerShadow];
    // Drops a Show still waiting from an earlier return, so the delay counts from this one.
    shadow->stopAllActions();
    shadow->runAction(qv::Sequence::create(qv::DelayTime::create(kToolBackSeconds), qv::Show::create()));
  }
  if (!stopEffects) return;
  parkEffects();
  audio()->stopEffect(loopSoundId);
  currentTool = 0;
}

// Takes the probes off the face as well as the particles: rinse() tests the shower probe's box, so
// a probe left in place could still count as a hit.
void Spa_View::parkEffects() {
  for (qv::Node* probe :
       {static_cast<qv::Node*>(spotProbe), static_cast<qv::Node*>(brushProbe), static_cast<qv::Node*>(eraserDot)})
    probe->setPosition(kParked);
  showerParticle->setPosition(kParked);
  showerParticle->stopSystem();
  showerParticle->setLocalZOrder(kShowerParkedZ);
  showerProbe->setPosition(kParked);
  steamParticle->setPosition(kParked);
}

// Only for a tool whose record names a completes flag; the member pointer is followed without a
// test, unlike in viewDone().
bool& Spa_View::done(Tool tool) { return this->*recordOf(tool).completes; }

void Spa_View::burstAt(qv::Vec2 at, float delay) { burstLayer->ResetParticle(false, at, delay); }

// One voice line at a time: the running one is cut first. A null file only silences it, as with
// the last entry of RandomVocal().
void Spa_View::playVoice(const char* file) {
  audio()->stopEffect(vocalSoundId);
  vocalSoundId = file ? audio()->playEffect(file) : 0;
}

// A chance of 1 in n: the drawn number is divisible by n.
void Spa_View::playSometimes(const char* file, long chance) {
  // With a chance of 3 a draw of 9 plays and a draw of 10 does not; 1 plays every time, and 0 is
  // not allowed as a divisor.
  if (qv::lrand48() % chance == 0) audio()->playEffect(file);
}
