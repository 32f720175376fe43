#pragma once
// The first scene: the maker's full-screen image with a play button, the only way on to the title
// screen. It never comes back in the same process.

#include "engine/Engine.h"

class SplashActivity : public qv::Layer {
 public:
  QV_CREATE_FUNC(SplashActivity)
  static qv::Scene* scene();
  bool init() override;

  void onTouchesBegan(const std::vector<qv::Touch*>& touches) override;
  void onTouchesMoved(const std::vector<qv::Touch*>& touches) override;
  void onTouchesEnded(const std::vector<qv::Touch*>& touches) override;
  // A cancelled touch (the system took it) is no tap on the play button.
  void onTouchesCancelled(const std::vector<qv::Touch*>& touches) override;
  void onBackKey() override;

  // Make room for an ad banner at the bottom / top with the scale the Java side asked for, when one is
  // pending. No scene calls them.
  void ScaleMyViewBottomAds();
  void ScaleMyViewTopAds();

 private:
  void scaleForAds(float anchorY);

  qv::Point location_;
  qv::Size winSize_;
  float sx_ = 1, sy_ = 1;
  qv::Sprite* splash_ = nullptr;
  qv::Sprite* play_ = nullptr;
};
