#include "app/GameApp.h"

#include <algorithm>

#include "app/Globals.h"
#include "app/Language.h"
#include "app/NativeInit.h"
#include "app/SceneRegistry.h"
#include "app/SceneScaleRule.h"
#include "app/ScreenProfile.h"
#include "app/StoredKeys.h"
#include "engine/Engine.h"

namespace {

constexpr float kDesignWidth = 1024, kDesignHeight = 768;

void storeInt(const char* key, int value) {
  qv::KeyValueStore::getInstance()->setInt(key, value);
  qv::KeyValueStore::getInstance()->flush();
}

void storeBool(const std::string& key, bool value) {
  qv::KeyValueStore::getInstance()->setBool(key, value);
  qv::KeyValueStore::getInstance()->flush();
}

// Clears the skeleton-cache flags recorded by the previous run and starts its keys afresh.
void resetSkeletonCacheKeys() {
  qv::KeyValueStore* store = qv::KeyValueStore::getInstance();
  const int recorded = store->getInt(kSpineResetData);
  // A damaged store must not keep the launch walking: no run records more atlases than the cache holds.
  const int last = std::min(recorded, kSpineResetDataFirst + kSpineCacheSlots);
  if (recorded != last)
    qv::logTagged("CACHE", "SpineResetData %d is beyond the skeleton cache; clearing up to %d", recorded, last);
  for (int n = kSpineResetDataFirst; n <= last; ++n) {
    const std::string atlas = store->getString(spineResetEntryKey(n));
    qv::log("%s", atlas.c_str());
    storeBool(spineDataFlagKey(atlas), false);
  }
  storeInt(kSpineIndex, 1);
  storeBool(kIsAppOpenFirsTimeSpine, false);
  storeInt(kSpineResetData, kSpineResetDataFirst);
}

}  // namespace

JavaLaunchCalls& javaLaunchCalls() {
  static JavaLaunchCalls calls;
  return calls;
}

bool GameApp::applicationDidFinishLaunching() {
  qv::Director* director = qv::Director::getInstance();
  if (auto view = takeSharedGLView()) director->setOpenGLView(std::move(view));
  installSceneScaleRule();

  // No design size is set yet, so this is the device frame in pixels.
  const ScreenProfile profile = screenProfileFor(director->getWinSize());
  isIphone = profile.isIphone;
  isIphone5 = profile.isIphone5;

  My_ScreenSize = qv::Size(kDesignWidth, kDesignHeight);
  director->getOpenGLView()->setDesignResolutionSize(kDesignWidth, kDesignHeight, qv::ResolutionPolicy::ExactFit);

  // The title screen turns the music up; until then it runs silently.
  qv::AudioEngine* audio = qv::AudioEngine::getInstance();
  audio->playMusic("main screen.mp3", true);
  audio->setMusicVolume(0);

  LanguageID = chosenLanguageId();
  if (javaLaunchCalls().languageChosen) javaLaunchCalls().languageChosen(LanguageID);

  resetSkeletonCacheKeys();

  director->setDisplayStats(false);
  director->setAnimationInterval(1.0 / 60);

  qv::Scene* splash = sceneNamed("SplashActivity");
  qv::KeyValueStore::getInstance()->setFloat(kScaleRatio, 1.0f);
  qv::KeyValueStore::getInstance()->flush();
  director->runWithScene(splash);

  if (javaLaunchCalls().firstSceneRunning) javaLaunchCalls().firstSceneRunning();
  return true;
}

void GameApp::applicationDidEnterBackground() {
  qv::Director::getInstance()->stopAnimation();
  qv::AudioEngine* audio = qv::AudioEngine::getInstance();
  audio->pauseMusic();
  audio->pauseAllEffects();
  audio->setEffectsVolume(0);
  audio->setMusicVolume(0);
}

void GameApp::applicationWillEnterForeground() {
  qv::Director::getInstance()->startAnimation();
  qv::AudioEngine* audio = qv::AudioEngine::getInstance();
  audio->resumeMusic();
  audio->resumeAllEffects();
  // Music may sound only once the splash has been left.
  if (issplashscreen == 1 && music == 1) audio->setMusicVolume(1.0f);
  if (effects == 1) audio->setEffectsVolume(1.0f);
}
