#pragma once
// The language popup, shown over the title screen or level select: eleven languages and a close
// button. A choice is stored for good, told to the Java side, and the front end restarts at a new title
// screen so that every language-dependent image is rebuilt.

#include <array>

#include "engine/Engine.h"

class LanguageSelection : public qv::Layer {
 public:
  static constexpr int kBackgroundTag = 1000;
  static constexpr int kCloseTag = 1001;
  static constexpr int kLanguageCount = 11;

  QV_CREATE_FUNC(LanguageSelection)
  // A scene holding one popup; no screen shows the popup alone.
  static qv::Scene* scene();
  bool init() override;

  // Every item of the popup calls this; it acts on the item's tag.
  void Button_TouchMethod(qv::Node* item);
  // A popup has nothing to navigate; present for callers that expect it of every screen.
  void navigate() {}

  void onTouchesBegan(const std::vector<qv::Touch*>& touches) override;
  void onTouchesMoved(const std::vector<qv::Touch*>& touches) override;
  void onTouchesEnded(const std::vector<qv::Touch*>& touches) override;

 private:
  void addBackground();
  void addCloseButton();
  void addLanguageButtons();
  void close();
  void choose(int languageId);

  qv::Size windowSize;
  float sx = 1, sy = 1;
  qv::MenuItemImage* backgroundItem = nullptr;
  qv::Menu* backgroundMenu = nullptr;
  qv::MenuItemImage* closeItem = nullptr;
  qv::Menu* closeMenu = nullptr;
  std::array<qv::MenuItemImage*, kLanguageCount> languageItems{};
  std::array<qv::Menu*, kLanguageCount> languageMenus{};
  qv::Vec2 touchPoint;
};
