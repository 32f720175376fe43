#pragma once
// Level 2, the make-up. The layer, its start and its way out.

#include "engine/Engine.h"

class MakeUp_View : public qv::Layer {
 public:
  static qv::Scene* scene();
  QV_CREATE_FUNC(MakeUp_View)
  bool init() override;
  void onBackKey() override;

  void startKeyBack();

 private:
  qv::Sprite* bgSprite = nullptr;
};
