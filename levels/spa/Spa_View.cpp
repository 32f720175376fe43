#include "levels/spa/Spa_View.h"

#include "app/Globals.h"
#include "frontend/CharacterLook.h"
#include "toolkit/NodeBuilders.h"

namespace {
const LevelShell kShell = {.screenName = "QVLE_Spa_View",
                           .purgeTextures = true,
                           .hidePromotion = true};
} // namespace

Spa_View::Spa_View() : LevelLayer(kShell) {}

qv::Scene *Spa_View::scene() { return qv::sceneWith<Spa_View>(); }

bool Spa_View::init() {
  if (!initShell())
    return false;
  // A new pass through the levels starts from the default look.
  resetCharacterLook();

  background = createSprite(
      this, "spa_bg.png", {My_ScreenSize.width / 2, My_ScreenSize.height / 2});
  background->setName("background");

  finishShell({background});
  return true;
}
