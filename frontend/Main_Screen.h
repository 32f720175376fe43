#pragma once
// The title screen (a stand-in until the front-end screens arrive).

#include "engine/Engine.h"

class Main_Screen : public qv::Layer {
 public:
  QV_CREATE_FUNC(Main_Screen)
  static qv::Scene* scene();
  bool init() override;
};
