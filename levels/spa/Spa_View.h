#pragma once
// Level 1, the spa facial. The layer, its start and its way out.

#include "engine/Engine.h"
#include "levels/LevelShell.h"

class Spa_View : public LevelLayer {
public:
  Spa_View();
  static qv::Scene *scene();
  QV_CREATE_FUNC(Spa_View)
  bool init() override;

private:
  qv::Sprite *background = nullptr;
};
