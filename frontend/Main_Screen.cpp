/*
 * Builds the title screen and answers its touches and back key. init places the sprites with input
 * off and starts their entrance actions; scheduleStart then brings in idle motion, music, voice
 * and input 1 to 1.5 seconds later. onTouchesBegan passes a tap to the handler of the button it
 * hits: one leaves for level_select, one opens the language popup, the others act in place.
 * isMainScreen and isMultiLanguagePopupOpen are shared with LanguageSelection, and while the
 * latter is set, taps here are ignored and the back key closes the popup.
 */
#include "frontend/Main_Screen.h"

#include "app/Globals.h"
#include "app/SceneRegistry.h"
#include "bridge/demoClass.h"
#include "engine/services/AudioEngine.h"
#include "frontend/ButtonEffects.h"
#include "frontend/LanguageSelection.h"
#include "frontend/TitleImage.h"
#include "toolkit/CharacterLook.h"
#include "toolkit/Layout.h"
#include "toolkit/NodeBuilders.h"
#include "toolkit/SceneSwitch.h"
#include "toolkit/ScreenHit.h"
#include "toolkit/SkeletonCache.h"
#include "toolkit/Sounds.h"

namespace {

// Draw order among this layer's children: the title at 15, the popup above it at 1000, the play
// button's burst above both at 10000.
constexpr int kPopupZ = 1000;
constexpr int kPopupTag = 2373;
constexpr int kTitleZ = 15;
constexpr int kBurstZ = 10000;
// The title answers a tap only at full opacity; one below marks it busy.
constexpr uint8_t kTitleReady = 255;
constexpr uint8_t kTitleBusy = 254;
constexpr float kTitleBusySeconds = 5;

// The microphone pair belongs to the effects switch, the speaker pair to the music switch.
constexpr const char* kMicOn = "mainscreen_mic_on.png";
constexpr const char* kMicOff = "mainscreen_mic_off.png";
constexpr const char* kSpeakerOn = "mainscreen_sound_on.png";
constexpr const char* kSpeakerOff = "mainscreen_sound_off.png";

qv::AudioEngine* audio() { return qv::AudioEngine::getInstance(); }

// Scales up twice after `wait` seconds, practically forever: the idle call to
// press a button.
qv::Action* idlePulse(float wait, float upSeconds) {
  // One pulse lasts 2 * upSeconds. With upSeconds 0.25 and a wait of 6, a round is 6 + 2 * 0.5 = 7
  // seconds.
  auto* once = qv::Sequence::create(qv::ScaleTo::create(upSeconds, POSX * 1.2f, POSY * 1.2f),
                                    qv::ScaleTo::create(upSeconds, POSX, POSY));
  return qv::Repeat::create(qv::Sequence::create(qv::DelayTime::create(wait), qv::Repeat::create(once, 2)),
                            qv::Node::kRepeatForever);
}

}  // namespace

qv::Scene* Main_Screen::scene() { return qv::sceneWith<Main_Screen>(); }

namespace {
// Exists for its initializer, which registers the scene under the name that
// LanguageSelection::choose passes to sceneNamed to restart here.
const bool kRegistered = registerScene("Main_Screen", &Main_Screen::scene);
}  // namespace

bool Main_Screen::init() {
  if (!Layer::init()) return false;
  setKeypadEnabled(false);
  setTouchEnabled(false);
  dropCachedTextures();
  demoClass::ULOPromotion_ShowHomeScreenPopup(false);
  demoClass::ULOPromotion_HideMoreButton();

  isMainScreen = true;
  resetCharacterLook();

  background = createSprite(this, "mainscreen_BG.png", {512, 384});
  background->setName("background");
  sky = addSky(this);
  addCharacter();
  addPlayButton();
  addCornerButtons();
  showSwitchStates();
  addTitle();
  scheduleStart();

  // The whole screen is drawn at 0.8 of its width; the background is widened to
  // still cover it.
  setScaleX(0.8f);
  // 0.8 * 1.3 = 1.04, slightly more than the sprite's unscaled width. Change the two factors
  // together.
  background->setScaleX(1.3f);

  sendScreenHit(this, "QVLE_Main_Screen");
  return true;
}

void Main_Screen::addCharacter() {
  qv::SkeletonAnimation* girl = createCachedSkeleton("Police_Girl.json", "Police_Girl.atlas", 1.0f);
  // Without the skeleton the screen is still built, so character may stay unset.
  if (!girl) return;  // the cache has logged why
  girl->setName("character");
  girl->setScale(POSXY);
  girl->setAnimation(1, "Idle_EB", true);
  girl->setPosition(POSX * 156, POSY * -10);
  addChild(girl);
  character = girl;
}

void Main_Screen::addPlayButton() {
  // Drops in from above, swells, then hops twice on the spot while shrinking back. The longer part
  // of the Spawn counts, so the entrance takes 0.5 + 0.3 + 0.9 = 1.7 seconds.
  playButton = createSprite(this, "mainscreen_play.png", {POSX * 511, POSY * 1500});
  playButton->setName("playButton");
  playButton->runAction(qv::Sequence::create(
      qv::EaseBounceInOut::create(qv::MoveTo::create(0.5f, qv::Vec2(POSX * 511, POSY * 157))),
      qv::ScaleTo::create(0.3f, POSXY * 1.2f),
      qv::Spawn::create(qv::JumpBy::create(0.5f, qv::Vec2(0, 0), POSY * 50, 2), qv::ScaleTo::create(0.9f, POSXY))));
}

void Main_Screen::addCornerButtons() {
  // Each rises from below the screen to its rest height after its own delay,
  // right to left.
  struct CornerButton {
    qv::Sprite* Main_Screen::* field;
    const char* name;
    const char* image;
    float x;           // layout units
    float restOffset;  // design points added to x at rest
    float delay;
  };
  static constexpr CornerButton kCornerButtons[] = {
      {&Main_Screen::languageButton, "languageButton", "main_screnn_multi.png", 972, 110, 1.6f},
      {&Main_Screen::effectsToggle, "effectsToggle", kMicOn, 867, 110, 1.4f},
      {&Main_Screen::musicToggle, "musicToggle", kSpeakerOn, 54, -132, 1.0f},
  };
  for (const CornerButton& b : kCornerButtons) {
    qv::Sprite* button = createSprite(this, b.image, {POSX * b.x, POSY * -500});
    button->setName(b.name);
    // restOffset is added after POSX is applied, so it does not grow with the screen. With POSX at
    // 1 the language button rests at 972 + 110 = 1082 and the music switch at 54 - 132 = -78.
    button->runAction(qv::Sequence::create(qv::DelayTime::create(b.delay),
                                           qv::MoveTo::create(0.8f, qv::Vec2(POSX * b.x + b.restOffset, POSY * 55))));
    this->*b.field = button;
  }
  // Gives 5 to 9 seconds. The button has risen after 1.6 + 0.8 = 2.4 seconds, so the wobble starts
  // from its rest place and does not mix with the entrance.
  const float wait = 5.0f + float(qv::arc4random() % 5);
  languageButton->runAction(wobble(wait, 30, 50));
}

// Needs the sprites from addCornerButtons, which start with their "on" images; only a switch that
// is off has to be changed here.
void Main_Screen::showSwitchStates() {
  if (effects == 0) {
    audio()->setEffectsVolume(0);
    effectsToggle->setTexture(kMicOff);
  }
  if (music == 0) {
    audio()->setMusicVolume(0);
    musicToggle->setTexture(kSpeakerOff);
  }
}

void Main_Screen::addTitle() {
  title = createSprite(this, titleImageFor(LanguageID), {POSX * 540, POSY * 1500}, kTitleZ);
  title->setName("title");
  // Opacity doubles as the busy flag that titleReady reads. After five seconds the zero-length
  // fade sets 255 and the title takes taps.
  title->setOpacity(kTitleBusy);
  title->runAction(qv::Sequence::create(qv::DelayTime::create(kTitleBusySeconds), qv::FadeTo::create(0, kTitleReady)));
  title->runAction(qv::Sequence::create(qv::DelayTime::create(1), qv::EaseBounceInOut::create(qv::MoveTo::create(
                                                                      0.5f, qv::Vec2(POSX * 540, POSY * 634)))));
  // A round takes 2 + 0.8 + 0.2 + 1 + 3 = 7 seconds. The leading delay of 2 lets the drop above
  // finish first, at 1 + 0.5 = 1.5 seconds.
  title->runAction(qv::RepeatForever::create(qv::Sequence::create({
      qv::DelayTime::create(2),
      qv::ScaleTo::create(0.2f, POSX * 0.9f, POSY * 0.9f),
      qv::ScaleTo::create(0.2f, POSX, POSY),
      qv::ScaleTo::create(0.2f, POSX * 0.9f, POSY * 0.9f),
      qv::ScaleTo::create(0.2f, POSX, POSY),
      qv::DelayTime::create(0.2f),
      qv::JumpBy::create(1, qv::Vec2(0, 0), 10, 3),
      qv::RotateTo::create(1, -5),
      qv::RotateTo::create(1, 5),
      qv::RotateTo::create(1, 0),
  })));
}

void Main_Screen::scheduleStart() {
  scheduleOnce([this](float) { idleEffect(); }, "idleEffect", 1.0f);
  scheduleOnce([this](float) { showMore(); }, "showMore", 1.0f);
  scheduleOnce([this](float) { titleVocal(); }, "titleVocal", 1.0f);
  scheduleOnce([this](float) { setKeypadEnabled(true); }, "enableBackKey", 1.5f);
}

// Runs one second after init, and the shortest waits are 6 and 4 seconds, so the pulses begin well
// after both entrances are over.
void Main_Screen::idleEffect() {
  musicToggle->runAction(idlePulse(6.0f + float(qv::arc4random() % 3), 0.25f));
  playButton->runAction(idlePulse(4.0f + float(qv::arc4random() % 6), 0.2f));
}

void Main_Screen::showMore() {
  demoClass::ULOPromotion_ShowHomeScreenPopup(true);
  demoClass::ULOPromotion_ShowMoreButton();
  audio()->setMusicVolume(0);
  if (music == 1) {
    audio()->setMusicVolume(1.0f);
    audio()->playMusic("main screen.mp3", true);
  }
}

// Also the point where the screen first accepts taps, one second after init turned them off.
void Main_Screen::titleVocal() {
  audio()->playEffect("QUAVELLE.mp3");
  setTouchEnabled(true);
}

void Main_Screen::pressBounce(qv::Node* button) {
  button->runAction(qv::Sequence::create(qv::ScaleTo::create(0.18f, POSXY * 1.2f),
                                         qv::ScaleTo::create(0.15f, POSXY * 0.8f),
                                         qv::EaseElasticOut::create(qv::ScaleTo::create(0.5f, POSXY))));
}

void Main_Screen::onTouchesBegan(const std::vector<qv::Touch*>& touches) {
  if (touches.empty()) return;
  // Node space undoes the layer's 0.8 width scale, so the point can be compared with the buttons'
  // own positions.
  touchPoint = convertTouchToNodeSpace(touches.front());
  // Keeps a tap on the popup from also pressing a button beneath it.
  if (isMultiLanguagePopupOpen) return;
  // The buttons in the order they are tested; the first that holds the point
  // answers.
  static constexpr TapRow<Main_Screen> kTapOrder[] = {
      {&Main_Screen::playButton, &Main_Screen::play},
      {&Main_Screen::languageButton, &Main_Screen::openLanguagePopup},
      {&Main_Screen::musicToggle, &Main_Screen::toggleMusic},
      {&Main_Screen::effectsToggle, &Main_Screen::toggleEffects},
      {&Main_Screen::title, &Main_Screen::tapTitle, &Main_Screen::titleReady},
  };
  tapFirst<Main_Screen, qv::Sprite>(this, kTapOrder, touchPoint);
}

bool Main_Screen::titleReady() const { return title->getOpacity() == kTitleReady; }

void Main_Screen::play() {
  // Three squashes of 0.4 seconds take 1.2, which fits within the 1.5 second fade.
  playButton->runAction(qv::Repeat::create(
      qv::Sequence::create(qv::ScaleTo::create(0.2f, POSX * 1.2f, POSY * 0.7f), qv::ScaleTo::create(0.2f, POSX, POSY)),
      3));
  if (qv::ParticleSystem* burst =
          AddParticle(this, "toolComplete.plist", playButton->getPosition(), false, false, kBurstZ))
    burst->setScale(POSX, POSY);
  audio()->playEffect("particle 1.mp3");
  demoClass::ULOPromotion_HideMoreButton();
  // With touches off, a second tap during the fade cannot start another scene change.
  setTouchEnabled(false);
  isMainScreen = false;
  setKeypadEnabled(false);
  dropCachedTextures();
  replaceWithRoundFade(1.5f, sceneNamed("level_select"));
}

void Main_Screen::openLanguagePopup() {
  demoClass::ULOPromotion_HideMoreButton();
  TapSound();
  pressBounce(languageButton);
  isMultiLanguagePopupOpen = true;
  languagePopup = LanguageSelection::create();
  if (!languagePopup) return;
  languagePopup->setName("languagePopup");
  addChild(languagePopup.get(), kPopupZ, kPopupTag);
}

// Switching off mutes the track through the volume and does not stop it.
void Main_Screen::toggleMusic() {
  TapSound();
  pressBounce(musicToggle);
  music = music == 1 ? 0 : 1;
  audio()->setMusicVolume(music == 1 ? 1.0f : 0.0f);
  musicToggle->setTexture(music == 1 ? kSpeakerOn : kSpeakerOff);
}

void Main_Screen::toggleEffects() {
  // The click comes first, so switching sound on is silent and switching it off
  // still clicks.
  TapSound();
  pressBounce(effectsToggle);
  effects = effects == 1 ? 0 : 1;
  audio()->setEffectsVolume(effects == 1 ? 1.0f : 0.0f);
  effectsToggle->setTexture(effects == 1 ? kMicOn : kMicOff);
}

// The tilt takes 3 * 0.6 = 1.8 seconds, and the title stays busy for 5, so neither the voice nor
// the tilt can be restarted by quick taps.
void Main_Screen::tapTitle() {
  titleVocal();
  title->setOpacity(kTitleBusy);
  title->runAction(qv::Sequence::create(qv::DelayTime::create(kTitleBusySeconds), qv::FadeTo::create(0, kTitleReady)));
  title->runAction(qv::Sequence::create(qv::RotateTo::create(0.6f, -7), qv::RotateTo::create(0.6f, 7),
                                        qv::RotateTo::create(0.6f, 0)));
}

void Main_Screen::onTouchesMoved(const std::vector<qv::Touch*>& touches) {
  if (!touches.empty()) touchPoint = convertTouchToNodeSpace(touches.front());
}

void Main_Screen::onTouchesEnded(const std::vector<qv::Touch*>& touches) {
  if (touches.empty()) return;
  touchPoint = convertTouchToNodeSpace(touches.front());
  if (!isMultiLanguagePopupOpen) qv::log("\n%1f*POSX,%1f*POSY", touchPoint.x, touchPoint.y);
}

void Main_Screen::onBackKey() {
  if (!isMultiLanguagePopupOpen) {
    demoClass::getInstance();  // the Java side decides how the game is left
    return;
  }
  // Same result as the popup's own close button, but without the tap sound. Clearing the flag lets
  // this screen's buttons answer again.
  demoClass::ULOPromotion_ShowMoreButton();
  demoClass::ULOPromotion_ShowHomeScreenPopup(true);
  isMainScreen = true;
  isMultiLanguagePopupOpen = false;
  if (languagePopup) removeChild(languagePopup.get());
  languagePopup = nullptr;
}
