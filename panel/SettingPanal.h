#pragma once
// The in-level panel every level adds to its own layer: a Setting button that unfolds a column of Menu,
// music, sound-effects and Share buttons, plus Previous-level and Next-level buttons. Each button is a
// one-image menu item alone in its own menu (its holder); item and holder are both children of the panel.
// The panel's parent is taken to be the level layer (for the capture and for freezing it on leaving).

#include <vector>

#include "engine/Engine.h"

class SettingPanal : public qv::Layer {
 public:
  static SettingPanal* create();
  bool init() override;

  // Buttons.
  void Setting();
  void Sound();
  void Sound_effect();
  void Share();
  void Next();
  void Pre();
  void Menu();

  // Scheduled steps.
  void fun_settingTouchOn();
  void fun_settingTouchOff();
  void startShareTouch();

  // What the levels call.
  void hideSettingPanal();
  void showSettingPanal();
  void open_setting_button();
  void disable_all_button();
  void enable_all_button();
  void effects_next();
  void effects_level();
  void isdoneview();
  void isdoneview12();
  void Change_Level();

  void onTouchesBegan(const std::vector<qv::Touch*>& touches) override;
  void onTouchesMoved(const std::vector<qv::Touch*>& touches) override;
  void onTouchesEnded(const std::vector<qv::Touch*>& touches) override;

  // The panel's state, read by the levels and by tests.
  qv::Vec2 touch_point;
  int setting_state = 1;  // 1 folded, 2 unfolded

  qv::MenuItemImage* setting_item = nullptr;
  qv::Menu* setting_holder = nullptr;
  qv::MenuItemImage* menu_item = nullptr;
  qv::Menu* menu_holder = nullptr;
  qv::MenuItemImage* sound_item = nullptr;
  qv::Menu* sound_holder = nullptr;
  qv::MenuItemImage* mic_item = nullptr;
  qv::Menu* mic_holder = nullptr;
  qv::MenuItemImage* share_item = nullptr;
  qv::Menu* share_holder = nullptr;
  qv::MenuItemImage* next_item = nullptr;
  qv::Menu* next_holder = nullptr;
  qv::MenuItemImage* pre_item = nullptr;
  qv::Menu* pre_holder = nullptr;

 private:
  void buildButtons();
  void applyLevelRules();
  // The five holders of the Setting button and its column.
  std::vector<qv::Menu*> columnHolders() const;
  std::vector<qv::MenuItemImage*> allItems() const;
  void setColumnTouch(bool on);
  // Steps shared by Next, Pre and Menu; `dropTextures` is false for Menu.
  void leaveLevel(bool dropTextures);
  void goToLevel(qv::MenuItemImage* item, int level);
  // Renders the level layer without the panel's buttons or the level's own controls and saves it.
  bool captureLevel(qv::Node* level);
};
