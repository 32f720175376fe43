/*
 * Shows a full-screen picture with a play button, and replaces itself with the scene registered as
 * "Main_Screen" once a touch ends on that button. init() turns the window size into two scale
 * factors that fit a 1024x768 layout to the screen. The touch handlers all store their point in
 * location_, but just the ended one acts on it, so a finger may slide onto the button before
 * lifting. The two ad methods differ only in the anchor they hand to scaleForAds().
 */
#include "frontend/SplashActivity.h"

#include <cmath>

#include "app/Globals.h"
#include "app/SceneRegistry.h"
#include "bridge/demoClass.h"
#include "toolkit/Sounds.h"

namespace {
const bool kRegistered = registerScene("SplashActivity", &SplashActivity::scene);
}  // namespace

qv::Scene* SplashActivity::scene() { return qv::sceneWith<SplashActivity>(); }

bool SplashActivity::init() {
  if (!qv::Layer::init()) return false;
  setKeypadEnabled(true);
  setTouchEnabled(true);

  winSize_ = qv::Director::getInstance()->getWinSize();
  demoClass::ULOPromotion_HideMoreButton();
  // Horizontal and vertical factors are kept apart, so the picture fills a window of another
  // shape: at 2048x1536 both are 2 and the button stands at (1076, 406).
  sx_ = winSize_.width * (1.0f / 1024);
  sy_ = winSize_.height / 768;

  splash_ = qv::Sprite::create("splash_vornakit_landscape.png");
  splash_->setName("splash");
  splash_->setPosition(winSize_.width * 0.5f, winSize_.height * 0.5f);
  splash_->setScale(sx_, sy_);
  addChild(splash_);

  play_ = qv::Sprite::create("play_portrait.png");
  play_->setName("play");
  play_->setPosition(sx_ * 538, sy_ * 203);
  play_->setScale(sx_, sy_);
  addChild(play_);
  return true;
}

void SplashActivity::onTouchesBegan(const std::vector<qv::Touch*>& touches) {
  location_ = convertTouchToNodeSpace(touches.front());
}

void SplashActivity::onTouchesMoved(const std::vector<qv::Touch*>& touches) {
  location_ = convertTouchToNodeSpace(touches.front());
}

void SplashActivity::onTouchesCancelled(const std::vector<qv::Touch*>& touches) {
  location_ = convertTouchToNodeSpace(touches.front());
}

void SplashActivity::onTouchesEnded(const std::vector<qv::Touch*>& touches) {
  location_ = convertTouchToNodeSpace(touches.front());
  if (play_->getBoundingBox().containsPoint(location_)) {
    issplashscreen = 1;
    // Touches stay off from here, so a second quick tap cannot build the title screen twice.
    setTouchEnabled(false);
    TapSound();
    qv::Director::getInstance()->replaceScene(sceneNamed("Main_Screen"));
    qv::log("method called");
  }
  qv::log("ccp(POSX*%2.0f,POSY*%2.0f)", location_.x, location_.y);
}

void SplashActivity::onBackKey() { demoClass::getInstance(); }

void SplashActivity::ScaleMyViewBottomAds() { scaleForAds(1.0f); }

void SplashActivity::ScaleMyViewTopAds() { scaleForAds(0.0f); }

void SplashActivity::scaleForAds(float anchorY) {
  if (!IsScaleWithAnimation) return;
  setAnchorPoint({0.5f, anchorY});
  // The whole percent, without its sign; truncated in float so no value the Java side sends overflows.
  runAction(qv::ScaleTo::create(0.5f, 1.0f, std::fabs(std::trunc(ScalePixels)) / 100));
  IsScaleWithAnimation = false;
}
