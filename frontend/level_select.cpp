/*
 * Builds the level map and turns a touch into a level, the language popup or the way home. init()
 * creates the sprites with their endless actions, then opens the back key and touches by timers. A
 * tap acts as soon as the finger goes down; it animates the button and leaves the real step to a
 * delayed callback. The global which_level carries the choice to openLevel(), and
 * isMultiLanguagePopupOpen decides whether taps count and what Back does.
 */
#include "frontend/level_select.h"

#include <string>

#include "app/Globals.h"
#include "app/SceneRegistry.h"
#include "bridge/demoClass.h"
#include "engine/services/AudioEngine.h"
#include "frontend/ButtonEffects.h"
#include "frontend/LanguageSelection.h"
#include "frontend/TitleImage.h"
#include "toolkit/Layout.h"
#include "toolkit/NodeBuilders.h"
#include "toolkit/SceneSwitch.h"
#include "toolkit/ScreenHit.h"
#include "toolkit/Sounds.h"

namespace {

// Where each level's icon stands on the map, level 1 first.
constexpr qv::Vec2 kLevelPositions[] = {{365, 479}, {658, 482}, {365, 217}, {658, 217}};
constexpr int kHouseZ = 5;
constexpr int kTitleZ = 10;
constexpr int kBurstZ = 100;
constexpr int kPopupZ = 1000;
constexpr const char* kOpenPopupKey = "openPopup";

qv::AudioEngine* audio() { return qv::AudioEngine::getInstance(); }

// Turns the icon over once: through a mirror image and back to its face, a
// second each way.
qv::FiniteTimeAction* flip() {
  return qv::Sequence::create(qv::ScaleTo::create(1, -POSX * btn_scale_x, POSY),
                              qv::ScaleTo::create(1, POSX * btn_scale_x, POSY));
}

// Uniform in [0, 1) from one 32-bit draw.
float unitRandom() { return float(double(qv::arc4random()) / 4294967296.0); }

}  // namespace

qv::Scene* level_select::scene() { return qv::sceneWith<level_select>(); }

namespace {
const bool kRegistered = registerScene("level_select", &level_select::scene);
}  // namespace

bool level_select::init() {
  if (!Layer::init()) return false;
  // Input opens in stages while the screen builds itself up: Back after 2 seconds, touches after
  // 3. The timers have keys of their own, so cancelling the pending popup leaves them running.
  setKeypadEnabled(false);
  scheduleOnce([this](float) { setKeypadEnabled(true); }, "enableBackKey", 2.0f);

  sendScreenHit(this, "QVLE_level_Screen");

  isMainScreen = false;
  setTouchEnabled(false);
  scheduleOnce([this](float) { setTouchEnabled(true); }, "enableTouches", 3.0f);

  background = createSprite(this, "levle_bg.png", {POSX * 512, POSY * 384});
  background->setName("background");
  sky = addSky(this);
  addHouse();
  addTitle();
  addLevelButtons();
  addCornerButtons();
  scheduleStart();

  // The whole screen is drawn at 0.8 of its width; the background is widened to
  // still cover it.
  setScaleX(0.8f);
  background->setScaleX(POSX * 1.3f);
  return true;
}

void level_select::addHouse() {
  house = createSprite(this, "levle_house.png", {POSX * -147, POSY * 52}, kHouseZ);
  house->setName("house");
  house->setScale(POSX * btn_scale_x, POSY);
  house->setAnchorPoint(qv::Vec2(0, 0));
  house->setRotation(-50);
  // It swings in from the left and settles upright.
  house->runAction(qv::Sequence::create(
      qv::DelayTime::create(0.5f),
      qv::Spawn::create(qv::EaseBounceOut::create(qv::MoveTo::create(1, qv::Vec2(POSX * 147, POSY * 52))),
                        qv::EaseBounceOut::create(qv::RotateTo::create(2, 0)))));
}

void level_select::addTitle() {
  title = createSprite(this, titleImageFor(LanguageID), {POSX * 703, POSY * 736}, kTitleZ);
  title->setName("title");
  title->setScale(0, 0);
  title->setAnchorPoint(qv::Vec2(1, 1));
  title->runAction(qv::Sequence::create(qv::DelayTime::create(1),
                                        qv::EaseBackOut::create(qv::ScaleTo::create(1, POSX * 0.6f, POSY * 0.6f))));
}

void level_select::addLevelButtons() {
  // Levels beyond the four map places are dropped here, because the loop below indexes
  // kLevelPositions by level.
  int shown = levelCount();
  if (shown > int(std::size(kLevelPositions))) {
    qv::logTagged("SCREEN", "%d levels but %zu places on the map; the rest are not shown", shown,
                  std::size(kLevelPositions));
    shown = int(std::size(kLevelPositions));
  }
  // One slot more than the icons lets a level number index the vector directly. Four levels make
  // five slots, and shownLevels() takes the empty one off again; with no levels it gives 0.
  levelButtons.assign(size_t(shown) + 1, nullptr);
  for (int level = 1; level <= shown; ++level) {
    const qv::Vec2 at = kLevelPositions[level - 1];
    const std::string number = std::to_string(level);
    qv::Sprite* button = createSprite(this, "level_" + number + ".png", {POSX * at.x, POSY * at.y});
    button->setName("levelButton" + number);
    button->setScale(POSX * 0, POSY * 0);
    // It grows in while turning over once, then keeps turning over after its
    // own random pause.
    button->runAction(qv::Sequence::create(qv::DelayTime::create(2), flip()));
    // The random part is drawn once for each icon, so its pause stays the same, between 3 and 4
    // seconds, in every round. Different draws keep the icons from turning together.
    button->runAction(qv::RepeatForever::create(qv::Sequence::create(qv::DelayTime::create(3 + unitRandom()), flip())));
    levelButtons[size_t(level)] = button;
  }
}

void level_select::addCornerButtons() {
  struct CornerButton {
    // A pointer to member lets the loop below store each new sprite in its own field, which the
    // tap table later reads.
    qv::Sprite* level_select::* field;
    const char* name;
    const char* image;
    float x;  // layout units, shifted 154 design points left
    float scale;
  };
  static constexpr CornerButton kCornerButtons[] = {
      {&level_select::languageButton, "languageButton", "main_screnn_multi.png", 182, 1.0f},
      {&level_select::homeButton, "homeButton", "home.png", 81, 1.1f},
  };
  for (const CornerButton& b : kCornerButtons) {
    // The shift is subtracted after scaling and does not grow with POSX. With POSX at 1 the
    // buttons stand at x 28 and -73.
    qv::Sprite* button = createSprite(this, b.image, {POSX * b.x - 154, POSY * 710});
    button->setName(b.name);
    button->setScale(POSX * btn_scale_x * b.scale, POSY * b.scale);
    button->runAction(wobble(4.0f + float(qv::arc4random() % 4), -30, -50));
    this->*b.field = button;
  }
}

void level_select::scheduleStart() {
  scheduleOnce([this](float) { showMore(); }, "showMore", 1.5f);
  scheduleOnce([this](float) { startMusic(); }, "startMusic", 1.0f);
  // The interval is drawn once for the visit, from 5 to 10 whole seconds. Even the shortest leaves
  // room for the title to finish growing at 2 seconds, and for one 2-second pulse to end before
  // the next.
  schedule([this](float) { pulseTitle(); }, "titlePulse", 5.0f + float(qv::arc4random() % 6));
}

void level_select::showMore() { demoClass::ULOPromotion_ShowMoreButton(); }

// With music off the volume stays at 0 and no track is started; the sound has to be raised again
// by whatever turns music on.
void level_select::startMusic() {
  audio()->setMusicVolume(0);
  if (music == 1) {
    audio()->setMusicVolume(1.0f);
    audio()->playMusic("level screen.mp3", true);
  }
}

// Only the width changes: it eases to 0.6 and then bounces out to 0.7, where it stays until the
// next pulse.
void level_select::pulseTitle() {
  title->runAction(
      qv::Sequence::create(qv::ScaleTo::create(1.5f, POSX * 0.6f, POSY * 0.6f),
                           qv::EaseBounceOut::create(qv::ScaleTo::create(0.5f, POSX * 0.7f, POSY * 0.6f))));
}

// Takes 0.4 seconds in all, which is why the callers wait 0.6 before they cover or leave the
// screen.
void level_select::smallPress(qv::Node* button) {
  button->runAction(
      qv::Sequence::create(qv::ScaleTo::create(0.2f, POSXY * 1.2f),
                           qv::EaseElasticOut::create(qv::ScaleTo::create(0.2f, POSX * btn_scale_x, POSY))));
}

void level_select::onTouchesBegan(const std::vector<qv::Touch*>& touches) {
  if (touches.empty()) return;
  touchPoint = convertTouchToNodeSpace(touches.front());
  if (isMultiLanguagePopupOpen) return;
  // Every test is made in turn; the buttons do not overlap, so at most one
  // answers.
  static constexpr TapRow<level_select> kCornerTaps[] = {
      {&level_select::languageButton, &level_select::tapLanguage},
      {&level_select::homeButton, &level_select::tapHome},
  };
  tapEvery<level_select, qv::Sprite>(this, kCornerTaps, touchPoint);
  // The span starts at the second slot to skip the empty one, so a hit is counted from 0: hit 2 is
  // level 3, and a negative result means no icon was touched.
  const std::span<qv::Sprite* const> levels(levelButtons.data() + 1, size_t(shownLevels()));
  if (const int hit = firstHit(levels, touchPoint); hit >= 0) chooseLevel(hit + 1);
}

void level_select::tapLanguage() {
  // Set at once, although the popup appears 0.6 seconds later. In between, further taps are
  // ignored and Back already takes its popup branch.
  isMultiLanguagePopupOpen = true;
  TapSound();
  demoClass::ULOPromotion_HideMoreButton();
  smallPress(languageButton);
  scheduleOnce([this](float) { openPopup(); }, kOpenPopupKey, 0.6f);
}

void level_select::tapHome() {
  TapSound();
  demoClass::ULOPromotion_HideMoreButton();
  // Input goes off before the delayed scene change, so a second tap or Back cannot start another
  // one meanwhile.
  setTouchEnabled(false);
  setKeypadEnabled(false);
  scheduleOnce([this](float) { setTouchEnabled(true); }, "enableTouches", 2.0f);
  smallPress(homeButton);
  scheduleOnce([](float) { replaceWithRoundFade(1.5f, sceneNamed("Main_Screen")); }, "goHome", 0.6f);
}

void level_select::chooseLevel(int level) {
  TapSound();
  // The icons may be caught halfway through a turn, narrow or mirrored. Stopping their endless
  // actions first keeps the reset scale from being overwritten, and leaves the chosen icon free
  // for its press.
  for (int i = 1; i <= shownLevels(); ++i) {
    levelButtons[size_t(i)]->stopAllActions();
    levelButtons[size_t(i)]->setScale(POSX * btn_scale_x, POSY);
  }
  qv::Sprite* chosen = levelButtons[size_t(level)];
  chosen->runAction(qv::Sequence::create(qv::ScaleTo::create(0.2f, POSXY * 1.1f),
                                         qv::ScaleTo::create(0.2f, POSX * btn_scale_x, POSY)));
  AddParticle(this, "toolComplete.plist", chosen->getPosition(), false, false, kBurstZ);
  which_level = level;
  dropCachedTextures();
  demoClass::ULOPromotion_HideMoreButton();
  setTouchEnabled(false);
  setKeypadEnabled(false);
  audio()->playEffect("particle 1.mp3");
  // The second of delay lets the 0.4-second press and the burst be seen before the fade begins.
  scheduleOnce([this](float) { openLevel(); }, "openLevel", 1.0f);
}

void level_select::openLevel() {
  // The global is read again after the delay, so its range is checked here; a number without an
  // icon leaves the map on screen.
  if (which_level < 1 || which_level > shownLevels()) return;
  replaceWithRoundFade(1.0f, levelScene(which_level));
}

void level_select::openPopup() {
  languagePopup = LanguageSelection::create();
  if (!languagePopup) return;
  languagePopup->setName("languagePopup");
  addChild(languagePopup.get(), kPopupZ);
  // The 16:9 profile stretches the popup a little wider still.
  if (isIphone5) languagePopup->setScaleX(languagePopup->getScaleX() * 1.2f);
}

void level_select::onTouchesMoved(const std::vector<qv::Touch*>& touches) {
  if (!touches.empty()) touchPoint = convertTouchToNodeSpace(touches.front());
}

void level_select::onTouchesEnded(const std::vector<qv::Touch*>& touches) {
  if (touches.empty()) return;
  touchPoint = convertTouchToNodeSpace(touches.front());
  qv::log("ccp(POSX*%2.0f,POSY*%2.0f)", touchPoint.x, touchPoint.y);
}

// Back has two meanings: with the popup open or pending it returns to the map, otherwise it leaves
// for the title screen.
void level_select::onBackKey() {
  if (isMultiLanguagePopupOpen) {
    // Back within the language button's press closes a popup that has not
    // opened yet.
    unschedule(kOpenPopupKey);
    demoClass::ULOPromotion_ShowMoreButton();
    demoClass::ULOPromotion_ShowHomeScreenPopup(false);
    isMultiLanguagePopupOpen = false;
    isMainScreen = false;
    if (languagePopup) removeChild(languagePopup.get());
    languagePopup = nullptr;
    return;
  }
  demoClass::ULOPromotion_HideMoreButton();
  stopAllActions();
  // Pending timers must go before input is switched off. After Back at 2.5 seconds, the touch
  // timer due at 3 could otherwise turn touches on again during the 1.5-second fade.
  unscheduleAllCallbacks();
  setKeypadEnabled(false);
  setTouchEnabled(false);
  audio()->stopAllEffects();
  replaceWithRoundFade(1.5f, sceneNamed("Main_Screen"));
}
