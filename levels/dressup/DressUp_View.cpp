#include "levels/dressup/DressUp_View.h"

#include "app/Globals.h"
#include "bridge/demoClass.h"
#include "frontend/ScreenHit.h"
#include "levels/LevelExit.h"
#include "panel/SettingPanal.h"
#include "toolkit/NodeBuilders.h"

qv::Scene* DressUp_View::scene() {
  DressUp_View* layer = create();
  if (!layer) return nullptr;
  qv::Scene* scene = qv::Scene::create();
  scene->addChild(layer);
  return scene;
}

bool DressUp_View::init() {
  if (!Layer::init()) return false;
  which_level = 3;
  setKeypadEnabled(false);
  setTouchEnabled(false);
  qv::TextureCache::instance().purge();
  demoClass::ULOPromotion_ShowHomeScreenPopup(false);
  demoClass::ULOPromotion_HideMoreButton();
  demoClass::setMultiTouchOn(true);
  setting_panel = SettingPanal::create();
  setting_panel->setName("setting_panel");
  addChild(setting_panel, 100);
  setting_panel->setPositionX(setting_panel->getPositionX() + POSX * 220);

  background_sprite =
      createSprite(this, "dressup_background.png", My_ScreenSize.width / 2, My_ScreenSize.height / 2);
  background_sprite->setName("background_sprite");

  // The whole level is drawn at 0.8 of its width; the background is widened to still cover it.
  setScaleX(0.8f);
  background_sprite->setScaleX(POSX * 1.3f);

  sendScreenHit(this, "QVLE_DressUp_View");
  scheduleOnce([this](float) { EnabledKeyBack(); }, "EnabledKeyBack", 1.5f);
  return true;
}

void DressUp_View::EnabledKeyBack() { setKeypadEnabled(true); }

void DressUp_View::onBackKey() { backToLevelSelect(this); }
