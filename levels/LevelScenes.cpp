/*
 * Maps a level number to a newly built scene through a table of factory functions.
 */
#include "levels/LevelScenes.h"

#include "levels/dressup/DressUp_View.h"
#include "levels/hidden/phase_1_hidden_objects.h"
#include "levels/makeup/MakeUp_View.h"
#include "levels/spa/Spa_View.h"

namespace {
using SceneFactory = qv::Scene* (*)();
// Position is the level number less one: level 3 calls entry 2, DressUp_View.
constexpr SceneFactory kLevelScenes[] = {&Spa_View::scene, &MakeUp_View::scene, &DressUp_View::scene,
                                         &phase_1_hidden_objects::scene};
}  // namespace

qv::Scene* levelScene(int level) {
  if (level < 1 || level > int(std::size(kLevelScenes))) return nullptr;
  return kLevelScenes[level - 1]();
}
