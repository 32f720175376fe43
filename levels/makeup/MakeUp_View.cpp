#include "levels/makeup/MakeUp_View.h"

#include "app/Globals.h"
#include "frontend/ScreenHit.h"
#include "levels/LevelExit.h"
#include "panel/SettingPanal.h"
#include "toolkit/NodeBuilders.h"

qv::Scene* MakeUp_View::scene() {
  MakeUp_View* layer = create();
  if (!layer) return nullptr;
  qv::Scene* scene = qv::Scene::create();
  scene->addChild(layer);
  return scene;
}

bool MakeUp_View::init() {
  if (!Layer::init()) return false;
  phase_4_setting = SettingPanal::create();
  phase_4_setting->setName("phase_4_setting");
  addChild(phase_4_setting, 101);
  qv::Menu* nextHolder = phase_4_setting->next_holder;
  nextHolder->setPositionX(nextHolder->getPositionX() - POSX * 150 + 88);
  setKeypadEnabled(false);
  scheduleOnce([this](float) { startKeyBack(); }, "startKeyBack", 1.5f);

  bgSprite = createSprite(this, "Phs4_Ipad_BG.png", POSX * 512, POSY * 384);
  bgSprite->setName("bgSprite");

  // The whole level is drawn at 0.8 of its width; the background is widened to still cover it.
  setScaleX(0.8f);
  bgSprite->setScaleX(POSX * 1.3f);
  setTouchEnabled(false);

  sendScreenHit(this, "QVLE_Makeup_View");
  return true;
}

void MakeUp_View::startKeyBack() { setKeypadEnabled(true); }

void MakeUp_View::onBackKey() {
  // Leaving cancels everything still pending in the level.
  stopAllActions();
  unscheduleAllCallbacks();
  backToLevelSelect(this);
}
