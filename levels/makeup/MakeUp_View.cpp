#include "levels/makeup/MakeUp_View.h"

#include "app/Globals.h"
#include "panel/SettingPanal.h"
#include "toolkit/NodeBuilders.h"

namespace {
const LevelShell kShell = {.screenName = "QVLE_Makeup_View",
                           .panelName = "phase_4_setting",
                           .panelGlobal = &phase_4_setting,
                           .backKeyTimer = "startKeyBack",
                           .backCancelsPending = true};
} // namespace

MakeUp_View::MakeUp_View() : LevelLayer(kShell) {}

qv::Scene *MakeUp_View::scene() { return qv::sceneWith<MakeUp_View>(); }

bool MakeUp_View::init() {
  if (!initShell())
    return false;
  qv::Menu *nextHolder = panel()->next_holder;
  nextHolder->setPositionX(nextHolder->getPositionX() - POSX * 150 + 88);

  bgSprite = createSprite(this, "Phs4_Ipad_BG.png", {POSX * 512, POSY * 384});
  bgSprite->setName("bgSprite");

  finishShell({bgSprite});
  return true;
}
