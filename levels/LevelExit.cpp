/*
 * Turns a level's input off and its sound effects silent before the fade to level select starts.
 */
#include "levels/LevelExit.h"

#include "engine/services/AudioEngine.h"
#include "frontend/SceneSwitch.h"
#include "frontend/level_select.h"

void backToLevelSelect(qv::Layer* level) {
  level->setKeypadEnabled(false);
  level->setTouchEnabled(false);
  qv::AudioEngine::getInstance()->stopAllEffects();
  replaceWithRoundFade(1.5f, level_select::scene());
}
