#pragma once
// Level 4, the hidden-objects search. The layer, its start and its way out.

#include "engine/Engine.h"
#include "levels/LevelShell.h"

class phase_1_hidden_objects : public LevelLayer {
public:
  phase_1_hidden_objects();
  static qv::Scene *scene();
  QV_CREATE_FUNC(phase_1_hidden_objects)
  bool init() override;

private:
  qv::Sprite *background = nullptr;
};
