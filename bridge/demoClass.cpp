#include "bridge/demoClass.h"

#include <cstdio>

#include "app/GameApp.h"
#include "app/Globals.h"
#include "app/StoredKeys.h"
#include "bridge/JavaClasses.h"
#include "engine/Engine.h"

namespace {

namespace jni = qv::jni;

// A static method of the main activity that returns the activity; the result is not needed and, as
// with every object call, nothing is released.
void objectCall(const char* method) {
  jni::MethodInfo m;
  if (!jni::getStaticMethodInfo(m, kMainActivityClass, method, kMainActivityObjectSignature)) return;
  jni::callStaticObjectMethod(m);
}

void staticVoidCall(const char* classPath, const char* method, const char* signature, const jni::Args& args) {
  jni::MethodInfo m;
  if (!jni::getStaticMethodInfo(m, classPath, method, signature)) return;
  jni::callStaticVoidMethod(m, args);
  jni::releaseMethodInfo(m);
}

void staticVoidCall(const char* classPath, const char* method) {
  staticVoidCall(classPath, method, kVoidSignature, {});
}

void staticStringCall(const char* classPath, const char* method, const std::string& text) {
  staticVoidCall(classPath, method, kStringVoidSignature, {text});
}

// The banner methods are instance methods of the activity that getAd returns.
void bannerCall(const char* method) {
  jni::MethodInfo getAd;
  if (!jni::getStaticMethodInfo(getAd, kMainActivityClass, "getAd", kMainActivityObjectSignature)) return;
  const jni::Object activity = jni::callStaticObjectMethod(getAd);
  jni::MethodInfo m;
  if (!jni::getMethodInfo(m, kMainActivityClass, method, kVoidSignature)) return;
  jni::callVoidMethod(m, activity);
}

const bool kLaunchCalls = [] {
  javaLaunchCalls() = {.languageChosen = &demoClass::My_LanguageCodeIs, .firstSceneRunning = [] {
                         demoClass::Initialize_AdmobBanner();
                         demoClass::LoadULOPromotion();
                       }};
  return true;
}();

}  // namespace

void demoClass::getInstance() { objectCall("getInstance"); }

void demoClass::LoadULOPromotion() {}

void demoClass::ULOPromotion_ShowMoreButton() { objectCall("showMore"); }

void demoClass::ULOPromotion_HideMoreButton() { objectCall("hideMore"); }

void demoClass::ULOPromotion_ShowHomeScreenPopup(bool onHomeScreen) {
  objectCall(onHomeScreen ? "mainScreenTrue" : "mainScreenFalse");
}

void demoClass::setMultiTouchOn(bool on) {
  staticVoidCall(kEngineGLSurfaceViewClass, on ? "multitouchon" : "multitouchoff");
}

void demoClass::ShowFullScreenAd() { staticVoidCall(kEngineActivityClass, "showInterstitialAd"); }

void demoClass::Initialize_AdmobBanner() {}

void demoClass::Show_Banner() { bannerCall("adshow"); }

void demoClass::Hide_Banner() { bannerCall("adhide"); }

void demoClass::ScaleMyView_Global() {
  // During a fade, or before a requested change takes effect, the scene that arrives is the one to
  // scale: the scene-change rule has already given it the ratio stored before this call.
  qv::Scene* scene = qv::Director::getInstance()->getCurrentOrPendingScene();
  if (!scene) {
    qv::logTagged("BRIDGE", "ScaleMyView_Global: no running scene to scale");
    return;
  }
  scene->setAnchorPoint({0.5f, 1.0f});
  const float scale = float(ScalePixels / 100.0);
  qv::log("Scale : %f", scale);
  qv::KeyValueStore* store = qv::KeyValueStore::getInstance();
  // Nothing to do only when the store holds the scale too: a scene can stand at it while the store holds
  // a squeeze that it does not show yet (asked for in this frame, or stored while another scene ran), and
  // every later scene would get that squeeze.
  if (scene->getScaleY() == scale && store->getFloat(kScaleRatio, 1.0f) == scale) return;
  scene->setScaleY(1.0f);
  scene->runAction(qv::ScaleTo::create(0.5f, 1.0f, scale));
  store->setFloat(kScaleRatio, scale);
  store->flush();
}

void demoClass::My_LanguageCodeIs(int languageId) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", languageId);
  staticStringCall(kMainActivityClass, "call_multilang", text);
}

void demoClass::Open_Share_Sheet() { staticStringCall(kAndroidJNIClass, "SaveImageAndroidJNI", "Image_Save.png"); }

void demoClass::ShowAdColonyAd() { staticVoidCall(kAdActivityClass, "showAdColonyVideoAd"); }

bool demoClass::isAdcolonyAdAvailable() { return qv::KeyValueStore::getInstance()->getBool(kIsAdColonyAdAvailable); }

void demoClass::saveToGallry(std::string fileName) {
  staticStringCall(kAndroidJNIClass, "SaveImageToGallery", fileName);
}

bool demoClass::isAdVisible() { return false; }

void demoClass::StartAnimation() {}

void demoClass::StopAnimation() {}

void demoClass::ConfigureAdColony() {}

bool demoClass::isValidForAdColonyAd() { return false; }

bool demoClass::CheckInternetConnection() { return false; }
