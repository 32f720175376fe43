#include "levels/spa/Spa_View.h"

#include "app/Globals.h"
#include "bridge/demoClass.h"
#include "frontend/CharacterLook.h"
#include "frontend/ScreenHit.h"
#include "levels/LevelExit.h"
#include "panel/SettingPanal.h"
#include "toolkit/NodeBuilders.h"

qv::Scene* Spa_View::scene() {
  Spa_View* layer = create();
  if (!layer) return nullptr;
  qv::Scene* scene = qv::Scene::create();
  scene->addChild(layer);
  return scene;
}

bool Spa_View::init() {
  if (!Layer::init()) return false;
  setKeypadEnabled(false);
  setTouchEnabled(false);
  qv::TextureCache::instance().purge();
  demoClass::ULOPromotion_ShowHomeScreenPopup(false);
  demoClass::ULOPromotion_HideMoreButton();
  settingPanel = SettingPanal::create();
  settingPanel->setName("settingPanel");
  addChild(settingPanel, 101);
  // A new pass through the levels starts from the default look.
  resetCharacterLook();

  background = createSprite(this, "spa_bg.png", My_ScreenSize.width / 2, My_ScreenSize.height / 2);
  background->setName("background");

  // The whole level is drawn at 0.8 of its width; the background is widened to still cover it.
  setScaleX(0.8f);
  background->setScaleX(POSX * 1.3f);

  sendScreenHit(this, "QVLE_Spa_View");
  scheduleOnce([this](float) { EnabledKeyBack(); }, "EnabledKeyBack", 1.5f);
  return true;
}

void Spa_View::EnabledKeyBack() { setKeypadEnabled(true); }

void Spa_View::onBackKey() { backToLevelSelect(this); }
