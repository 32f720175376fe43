/*
 * Carries a level's layer from its start to its exit, steered by the LevelShell record it was
 * given. A level's init calls initShell, builds its own nodes, then calls finishShell, which arms
 * the Back key; Back leads through onBackKey to the fade. initShell turns keys and touches off and
 * finishShell brings back only the key, so the level must switch touches on itself.
 */
#include "levels/LevelShell.h"

#include "app/Globals.h"
#include "app/SceneRegistry.h"
#include "bridge/demoClass.h"
#include "engine/services/AudioEngine.h"
#include "panel/SettingPanal.h"
#include "toolkit/SceneSwitch.h"
#include "toolkit/ScreenHit.h"

namespace {
constexpr float kSqueeze = 0.8f;
constexpr float kWidened = 1.3f;
constexpr float kLeaveFadeSeconds = 1.5f;
}  // namespace

LevelLayer::~LevelLayer() {
  // The global must not outlive the panel it points at.
  if (shell_.panelGlobal && *shell_.panelGlobal == panel_) *shell_.panelGlobal = nullptr;
}

bool LevelLayer::initShell() {
  if (!Layer::init()) return false;
  if (shell_.whichLevel != 0) which_level = shell_.whichLevel;
  setKeypadEnabled(false);
  setTouchEnabled(false);
  if (shell_.purgeTextures) qv::TextureCache::instance().purge();
  if (shell_.hidePromotion) {
    demoClass::ULOPromotion_ShowHomeScreenPopup(false);
    demoClass::ULOPromotion_HideMoreButton();
  }
  if (shell_.multiTouch) demoClass::setMultiTouchOn(true);

  panel_ = SettingPanal::create();
  if (!panel_) return false;
  panel_->setName(shell_.panelName);
  addChild(panel_, shell_.panelZ);
  if (shell_.panelShiftX != 0) panel_->setPositionX(panel_->getPositionX() + POSX * shell_.panelShiftX);
  if (shell_.panelGlobal) *shell_.panelGlobal = panel_;
  return true;
}

void LevelLayer::finishShell(std::initializer_list<qv::Node*> widened) {
  setScaleX(kSqueeze);
  // For a direct child the two scales multiply: 0.8 * 1.3 = 1.04 of POSX, so the squeeze is more
  // than made up.
  for (qv::Node* node : widened)
    if (node) node->setScaleX(POSX * kWidened);
  sendScreenHit(this, shell_.screenName);
  scheduleOnce([this](float) { setKeypadEnabled(true); }, shell_.backKeyTimer, shell_.backKeyDelay);
}

void LevelLayer::onBackKey() {
  if (panel_ && panel_->share_item->getNumberOfRunningActions() > 0) return;
  if (shell_.backCancelsPending) {
    stopAllActions();
    unscheduleAllCallbacks();
  }
  leaveToLevelSelect();
}

void LevelLayer::leaveToLevelSelect() {
  // Input goes off first, so a second Back press cannot start another fade.
  setKeypadEnabled(false);
  setTouchEnabled(false);
  qv::AudioEngine::getInstance()->stopAllEffects();
  replaceWithRoundFade(kLeaveFadeSeconds, sceneNamed("level_select"));
}
