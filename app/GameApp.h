#pragma once
// The application object: the launch, and the reaction to being sent to the background and back.

#include "engine/director/Application.h"

// What the launch tells the Java side, filled in by the bridge from its own source (this folder sits below
// the bridge and does not include it); a call left unset is skipped.
struct JavaLaunchCalls {
  void (*languageChosen)(int languageId) = nullptr;  // once the language in use is known
  void (*firstSceneRunning)() = nullptr;             // once the splash runs: the banner and the promotion
};
JavaLaunchCalls& javaLaunchCalls();

class GameApp : public qv::Application {
 public:
  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;
};
