#pragma once
// Level 4, the hidden-objects search. The layer, its start and its way out.

#include "engine/Engine.h"

class phase_1_hidden_objects : public qv::Layer {
 public:
  static qv::Scene* scene();
  QV_CREATE_FUNC(phase_1_hidden_objects)
  bool init() override;
  void onBackKey() override;

  void startKeyBack();

 private:
  qv::Sprite* background = nullptr;
};
