#include "levels/hidden/phase_1_hidden_objects.h"

#include "app/Globals.h"
#include "toolkit/NodeBuilders.h"

namespace {
const LevelShell kShell = {.screenName = "QVLE_Hidden_View",
                           .whichLevel = 4,
                           .panelName = "phase_1_setting",
                           .panelGlobal = &phase_1_setting,
                           .backKeyTimer = "startKeyBack",
                           .backCancelsPending = true};
} // namespace

phase_1_hidden_objects::phase_1_hidden_objects() : LevelLayer(kShell) {}

qv::Scene *phase_1_hidden_objects::scene() {
  return qv::sceneWith<phase_1_hidden_objects>();
}

bool phase_1_hidden_objects::init() {
  if (!initShell())
    return false;
  background = createSprite(this, "lavel_01_BG.png", {POSX * 512, POSY * 384});
  background->setName("background");

  finishShell({background});
  return true;
}
