// The end of the search: in the same touch as the last find the hint button
// locks, the panel unfolds and a full-screen burst is asked for; a second
// later a "Great Job" popup springs open over the room.
#include "app/Globals.h"
#include "app/MultiLanguage.h"
#include "levels/hidden/phase_1_hidden_objects.h"
#include "panel/SettingPanal.h"
#include "toolkit/NodeBuilders.h"
#include "toolkit/ParticleSetup.h"
#include "toolkit/Sounds.h"

using namespace hidden;

namespace {

constexpr float kCompleteBurstDelay = 1;
constexpr float kPopupDelay = 1;
// Above any count of finds, so the completion runs once.
constexpr int kCompleted = kObjectCount + 1;

constexpr qv::Color4B kPopupColour = {100, 100, 100, 0};
constexpr int kPopupZ = 50;
constexpr float kPopupGrowSeconds = 0.5f;
constexpr float kPopupPeriod = 0.5f;
constexpr qv::Vec2 kScreenCentre = {512, 384};
constexpr const char* kPopupBackImage = "Complete_PopupBg.png";
constexpr float kPopupBackWiden = 2;
constexpr const char* kGoodJobImage = "Level_1_Good-jaob.png";
constexpr const char* kGreatJobKey = "Great Job";
constexpr const char* kGreatJobFont = "BD Cartoon Shout";
constexpr float kGreatJobSize = 50;
constexpr qv::Color3B kGreatJobColour = {255, 0, 0};
constexpr qv::Vec2 kGreatJobAt = {150, 110};

}  // namespace

void phase_1_hidden_objects::complete() {
  TapSound();
  setTouchEnabled(false);
  if (phasse_1_parti) phasse_1_parti->ResetParticle(true, units(kScreenCentre), kCompleteBurstDelay);
  foundCount = kCompleted;
  hintButton->setEnabled(false);
  // There is no level after this one: the panel opens its buttons instead.
  if (phase_1_setting) phase_1_setting->open_setting_button();
  scheduleOnce([this](float) { create_layer(); }, "create_layer", kPopupDelay);
}

void phase_1_hidden_objects::create_layer() {
  completeLayer = qv::LayerColor::create(kPopupColour, POSX * 1024, POSY * 768);
  completeLayer->setName("completeLayer");
  completeLayer->setScale(0, 0);
  addChild(completeLayer, kPopupZ);
  completeLayer->stopAllActions();
  completeLayer->runAction(qv::EaseElasticInOut::create(qv::ScaleTo::create(kPopupGrowSeconds, 1, 1), kPopupPeriod));

  qv::Sprite* back = createSprite(completeLayer, kPopupBackImage, units(kScreenCentre));
  back->setName("popupBackground");
  back->setScaleX(POSX * kPopupBackWiden);
  qv::Sprite* goodJob = createSprite(completeLayer, kGoodJobImage, units(kScreenCentre));
  goodJob->setName("goodJobSprite");

  qv::Label* greatJob = qv::Label::create(UloMultiLanguageString(kGreatJobKey), kGreatJobFont, kGreatJobSize);
  greatJob->setName("greatJobLabel");
  greatJob->setFontFillColor(kGreatJobColour);
  greatJob->setPosition(kGreatJobAt);
  goodJob->addChild(greatJob);
}
