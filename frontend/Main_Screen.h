#pragma once
// The title screen: sky, clouds, the police girl, the title in the player's language, a bouncing play
// button, the language button and the music and sound-effects toggles. Building it resets the
// character's look, so every visit starts a fresh game.

#include "engine/Engine.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "frontend/LanguageSelection.h"
#include "frontend/Sky.h"

class Main_Screen : public qv::Layer {
 public:
  static qv::Scene* scene();
  QV_CREATE_FUNC(Main_Screen)
  bool init() override;

  void onTouchesBegan(const std::vector<qv::Touch*>& touches) override;
  void onTouchesMoved(const std::vector<qv::Touch*>& touches) override;
  void onTouchesEnded(const std::vector<qv::Touch*>& touches) override;
  void onBackKey() override;

 private:
  void addCharacter();
  void addPlayButton();
  void addCornerButtons();
  void showSwitchStates();
  void addTitle();
  void scheduleStart();

  // Delayed steps of the start.
  void idleEffect();
  void showMore();
  void titleVocal();

  // What a tap does, by what it hit.
  void play();
  void openLanguagePopup();
  void toggleMusic();
  void toggleEffects();
  void tapTitle();
  bool titleReady() const;
  void pressBounce(qv::Node* button);

  qv::Sprite* background = nullptr;
  qv::Sprite* playButton = nullptr;
  qv::Sprite* languageButton = nullptr;
  qv::Sprite* effectsToggle = nullptr;  // drawn as a microphone
  qv::Sprite* musicToggle = nullptr;    // drawn as a speaker
  qv::Sprite* title = nullptr;
  Sky sky;
  qv::SkeletonAnimation* character = nullptr;
  qv::RefPtr<LanguageSelection> languagePopup;
  qv::Vec2 touchPoint;
};
