#pragma once
// The application object: the launch, and the reaction to being sent to the background and back.

#include "engine/director/Application.h"

class GameApp : public qv::Application {
 public:
  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;
};
