#pragma once
// Level 3, the dress-up. The layer, its start and its way out.

#include "engine/Engine.h"
#include "levels/LevelShell.h"

class DressUp_View : public LevelLayer {
public:
  DressUp_View();
  static qv::Scene *scene();
  QV_CREATE_FUNC(DressUp_View)
  bool init() override;

private:
  qv::Sprite *background_sprite = nullptr;
};
