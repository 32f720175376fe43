#pragma once
// Level 3, the dress-up. The layer, its start and its way out.

#include "engine/Engine.h"

class SettingPanal;

class DressUp_View : public qv::Layer {
 public:
  static qv::Scene* scene();
  QV_CREATE_FUNC(DressUp_View)
  bool init() override;
  void onBackKey() override;

  void EnabledKeyBack();

 private:
  SettingPanal* setting_panel = nullptr;
  qv::Sprite* background_sprite = nullptr;
};
