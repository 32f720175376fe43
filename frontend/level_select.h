#pragma once
// The map the player starts a level from: the house, four flipping level icons, the title, and the
// language and home buttons. Choosing a level sets which_level and opens it after a short
// celebration.

#include <vector>

#include "engine/Engine.h"
#include "frontend/LanguageSelection.h"
#include "frontend/Sky.h"

class level_select : public qv::Layer {
 public:
  static qv::Scene* scene();
  QV_CREATE_FUNC(level_select)
  bool init() override;

  void onTouchesBegan(const std::vector<qv::Touch*>& touches) override;
  void onTouchesMoved(const std::vector<qv::Touch*>& touches) override;
  void onTouchesEnded(const std::vector<qv::Touch*>& touches) override;
  void onBackKey() override;

 private:
  void addHouse();
  void addTitle();
  void addLevelButtons();
  void addCornerButtons();
  void scheduleStart();

  // Delayed steps.
  void showMore();
  void startMusic();
  void pulseTitle();

  // What a tap does, by what it hit.
  void tapLanguage();
  void tapHome();
  void chooseLevel(int level);
  int shownLevels() const { return int(levelButtons.size()) - 1; }
  void openLevel();
  void openPopup();
  void smallPress(qv::Node* button);

  qv::Sprite* background = nullptr;
  Sky sky;
  qv::Sprite* house = nullptr;
  qv::Sprite* title = nullptr;
  std::vector<qv::Sprite*> levelButtons{nullptr};  // one per level shown, from level 1; index 0 unused
  qv::Sprite* languageButton = nullptr;
  qv::Sprite* homeButton = nullptr;
  qv::RefPtr<LanguageSelection> languagePopup;
  qv::Vec2 touchPoint;
};
