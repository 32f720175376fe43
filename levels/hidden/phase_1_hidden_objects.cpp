#include "levels/hidden/phase_1_hidden_objects.h"

#include "app/Globals.h"
#include "frontend/ScreenHit.h"
#include "levels/LevelExit.h"
#include "panel/SettingPanal.h"
#include "toolkit/NodeBuilders.h"

qv::Scene* phase_1_hidden_objects::scene() {
  phase_1_hidden_objects* layer = create();
  if (!layer) return nullptr;
  qv::Scene* scene = qv::Scene::create();
  scene->addChild(layer);
  return scene;
}

bool phase_1_hidden_objects::init() {
  if (!Layer::init()) return false;
  which_level = 4;
  phase_1_setting = SettingPanal::create();
  phase_1_setting->setName("phase_1_setting");
  addChild(phase_1_setting, 101);
  scheduleOnce([this](float) { startKeyBack(); }, "startKeyBack", 1.5f);

  background = createSprite(this, "lavel_01_BG.png", POSX * 512, POSY * 384);
  background->setName("background");

  // The whole level is drawn at 0.8 of its width; the background is widened to still cover it.
  setScaleX(0.8f);
  background->setScaleX(POSX * 1.3f);
  setTouchEnabled(false);

  sendScreenHit(this, "QVLE_Hidden_View");
  return true;
}

void phase_1_hidden_objects::startKeyBack() { setKeypadEnabled(true); }

void phase_1_hidden_objects::onBackKey() {
  // Leaving cancels everything still pending in the level.
  stopAllActions();
  unscheduleAllCallbacks();
  backToLevelSelect(this);
}
