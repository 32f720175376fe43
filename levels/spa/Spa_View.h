#pragma once
// Level 1, the spa facial. The layer, its start and its way out.

#include "engine/Engine.h"

class SettingPanal;

class Spa_View : public qv::Layer {
 public:
  static qv::Scene* scene();
  QV_CREATE_FUNC(Spa_View)
  bool init() override;
  void onBackKey() override;

  void EnabledKeyBack();

 private:
  SettingPanal* settingPanel = nullptr;
  qv::Sprite* background = nullptr;
};
