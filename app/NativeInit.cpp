#include "app/NativeInit.h"

#include "app/GameApp.h"
#include "engine/Engine.h"

namespace {

constexpr int kJniVersion1_4 = 0x00010004;

std::unique_ptr<qv::GLView>& sharedGLView() {
  static std::unique_ptr<qv::GLView> view;
  return view;
}

// A phone process starts once; a fresh launch after the director was reset (tests, the runner) gets a
// new application object, as a new process would.
void startApplication() {
  static std::unique_ptr<GameApp> app;
  app.reset();
  app = std::make_unique<GameApp>();
  app->run();
}

}  // namespace

void nativeInit(int width, int height) {
  if (!qv::Director::getInstance()->getOpenGLView()) {
    sharedGLView() = std::make_unique<qv::GLView>();
    sharedGLView()->setFrameSize(float(width), float(height));
    startApplication();
    return;
  }
  // Our renderer draws on the CPU and keeps no GL state, so a new surface needs nothing restored;
  // screens that care hear that the game is in front again.
  qv::NotificationCenter::getInstance()->postNotification("event_come_to_foreground");
}

std::unique_ptr<qv::GLView> takeSharedGLView() { return std::move(sharedGLView()); }

int onJavaVMLoaded(void* javaVM) {
  qv::jni::setJavaVM(javaVM);
  return kJniVersion1_4;
}
