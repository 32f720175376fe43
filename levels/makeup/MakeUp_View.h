#pragma once
// Level 2, the make-up. The layer, its start and its way out.

#include "engine/Engine.h"
#include "levels/LevelShell.h"

class MakeUp_View : public LevelLayer {
public:
  MakeUp_View();
  static qv::Scene *scene();
  QV_CREATE_FUNC(MakeUp_View)
  bool init() override;

private:
  qv::Sprite *bgSprite = nullptr;
};
