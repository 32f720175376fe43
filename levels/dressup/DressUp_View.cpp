#include "levels/dressup/DressUp_View.h"

#include "app/Globals.h"
#include "toolkit/NodeBuilders.h"

namespace {
const LevelShell kShell = {.screenName = "QVLE_DressUp_View",
                           .whichLevel = 3,
                           .panelName = "setting_panel",
                           .panelZ = 100,
                           .panelShiftX = 220,
                           .purgeTextures = true,
                           .hidePromotion = true,
                           .multiTouch = true};
} // namespace

DressUp_View::DressUp_View() : LevelLayer(kShell) {}

qv::Scene *DressUp_View::scene() { return qv::sceneWith<DressUp_View>(); }

bool DressUp_View::init() {
  if (!initShell())
    return false;
  background_sprite =
      createSprite(this, "dressup_background.png",
                   {My_ScreenSize.width / 2, My_ScreenSize.height / 2});
  background_sprite->setName("background_sprite");

  finishShell({background_sprite});
  return true;
}
