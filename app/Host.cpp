/*
 * Remembers the frame size of the launch so that a re-created surface can repeat the native
 * initialisation with it, and passes pause and resume on to the application object when there is
 * one.
 */
#include "app/Host.h"

#include "app/NativeInit.h"
#include "app/Settings.h"
#include "engine/Engine.h"

namespace {

struct FrameSize {
  int width = 0, height = 0;
};

FrameSize& lastFrame() {
  static FrameSize frame;
  return frame;
}

}  // namespace

void launchGame(int width, int height, const std::string& deviceLanguage) {
  qv::Application::setDeviceLanguage(deviceLanguage);
  lastFrame() = {width, height};
  logAnalyticsConfiguration();
  nativeInit(width, height);
}

// Before any launch the remembered frame is 0 by 0.
void surfaceLost() { nativeInit(lastFrame().width, lastFrame().height); }

void enterBackground() {
  if (qv::Application* app = qv::Application::getInstance()) app->applicationDidEnterBackground();
}

void enterForeground() {
  if (qv::Application* app = qv::Application::getInstance()) app->applicationWillEnterForeground();
}

void setAnalyticsUrl(const std::string& url) { setAnalyticsUrlOverride(url); }
