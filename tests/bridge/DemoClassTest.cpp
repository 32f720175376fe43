// Every bridge operation reaches its Java class, method and signature, or nothing when it is missing.
#include <functional>
#include <string>
#include <vector>

#include "app/StoredKeys.h"
#include "bridge/JavaClasses.h"
#include "bridge/demoClass.h"
#include "support/GameFixture.h"

namespace {

namespace jni = qv::jni;

// A table drives the bridge tests: each row of operations() pairs one demoClass call with the Java
// calls it must make, registerJavaSide() registers those methods, and the tests run the rows and
// compare them with what takeCalls() hands back. Class, method, signature, arguments and static
// flag all have to match, so a change to a Java signature needs its row changed too. The defaults
// describe a static method without arguments; adshow and adhide are instance methods and pass
// false for the last one.
struct Expected {
  Expected(std::string c, std::string m, std::string s, jni::Args a = {}, bool st = true)
      : classPath(std::move(c)), method(std::move(m)), signature(std::move(s)), args(std::move(a)), isStatic(st) {}
  std::string classPath, method, signature;
  jni::Args args;
  bool isStatic;
};

struct Operation {
  const char* name;
  std::function<void()> run;
  // In the order the calls must happen; an empty list demands that the operation makes no Java
  // call.
  std::vector<Expected> calls;
};

const std::string kObject = kMainActivityObjectSignature;
const std::string kVoid = kVoidSignature;
const std::string kString = kStringVoidSignature;

// The Java side's stand-in activity, which getAd hands out.
int activityToken;
// The token lends its address as an identity; its int value is not read. Comparing a call's
// instance with kActivity shows that the object from getAd was really used.
const jni::Object kActivity{&activityToken};

// The banner rows expect two calls, getAd first and then the instance method on its result. An int
// language code crosses as text, so 29 is expected as "29".
std::vector<Operation> operations() {
  return {
      {"getInstance", demoClass::getInstance, {{kMainActivityClass, "getInstance", kObject}}},
      {"ShowMoreButton", demoClass::ULOPromotion_ShowMoreButton, {{kMainActivityClass, "showMore", kObject}}},
      {"HideMoreButton", demoClass::ULOPromotion_HideMoreButton, {{kMainActivityClass, "hideMore", kObject}}},
      {"HomeScreenPopupOn",
       [] { demoClass::ULOPromotion_ShowHomeScreenPopup(true); },
       {{kMainActivityClass, "mainScreenTrue", kObject}}},
      {"HomeScreenPopupOff",
       [] { demoClass::ULOPromotion_ShowHomeScreenPopup(false); },
       {{kMainActivityClass, "mainScreenFalse", kObject}}},
      {"MultiTouchOn", [] { demoClass::setMultiTouchOn(true); }, {{kEngineGLSurfaceViewClass, "multitouchon", kVoid}}},
      {"MultiTouchOff",
       [] { demoClass::setMultiTouchOn(false); },
       {{kEngineGLSurfaceViewClass, "multitouchoff", kVoid}}},
      {"ShowFullScreenAd", demoClass::ShowFullScreenAd, {{kEngineActivityClass, "showInterstitialAd", kVoid}}},
      {"Show_Banner",
       demoClass::Show_Banner,
       {{kMainActivityClass, "getAd", kObject}, {kMainActivityClass, "adshow", kVoid, {}, false}}},
      {"Hide_Banner",
       demoClass::Hide_Banner,
       {{kMainActivityClass, "getAd", kObject}, {kMainActivityClass, "adhide", kVoid, {}, false}}},
      {"My_LanguageCodeIs",
       [] { demoClass::My_LanguageCodeIs(29); },
       {{kMainActivityClass, "call_multilang", kString, {"29"}}}},
      {"Open_Share_Sheet",
       demoClass::Open_Share_Sheet,
       {{kAndroidJNIClass, "SaveImageAndroidJNI", kString, {"Image_Save.png"}}}},
      {"ShowAdColonyAd", demoClass::ShowAdColonyAd, {{kAdActivityClass, "showAdColonyVideoAd", kVoid}}},
      {"saveToGallry",
       [] { demoClass::saveToGallry("look.png"); },
       {{kAndroidJNIClass, "SaveImageToGallery", kString, {"look.png"}}}},
      // Nothing to call on this platform.
      {"LoadULOPromotion", demoClass::LoadULOPromotion, {}},
      {"Initialize_AdmobBanner", demoClass::Initialize_AdmobBanner, {}},
      {"isAdVisible", [] { demoClass::isAdVisible(); }, {}},
      {"StartAnimation", demoClass::StartAnimation, {}},
      {"StopAnimation", demoClass::StopAnimation, {}},
      {"ConfigureAdColony", demoClass::ConfigureAdColony, {}},
      {"isValidForAdColonyAd", [] { demoClass::isValidForAdColonyAd(); }, {}},
      {"CheckInternetConnection", [] { demoClass::CheckInternetConnection(); }, {}},
  };
}

// Answers every method any operation uses; getAd hands out the activity.
void registerJavaSide() {
  // The temporary table is gone once the loop ends, while the answers are called later, so the
  // lambda keeps its own copy of the method name. getAd comes up in both banner rows and is
  // registered twice with the same answer.
  for (const Operation& op : operations())
    for (const Expected& e : op.calls)
      jni::registerHostMethod(
          e.classPath, e.method, e.signature,
          [method = e.method](const jni::Call&) -> jni::Result {
            // Without this object the banner operations would have no activity to call adshow or
            // adhide on. The other methods answer with an empty result.
            if (method == "getAd") return kActivity;
            return {};
          },
          e.isStatic);
}

class DemoClassTest : public qvtest::GameTest {};

TEST_F(DemoClassTest, EveryOperationCallsItsJavaMethodWithItsSignature) {
  registerJavaSide();
  for (const Operation& op : operations()) {
    SCOPED_TRACE(op.name);
    op.run();
    const std::vector<jni::Call> calls = jni::takeCalls();
    // An assertion rather than an expectation, because the loop below indexes op.calls by the
    // position in calls and would run past its end if there were more calls than expected.
    ASSERT_EQ(calls.size(), op.calls.size());
    for (size_t i = 0; i < calls.size(); ++i) {
      EXPECT_EQ(calls[i].classPath, op.calls[i].classPath);
      EXPECT_EQ(calls[i].methodName, op.calls[i].method);
      EXPECT_EQ(calls[i].signature, op.calls[i].signature);
      EXPECT_EQ(calls[i].args, op.calls[i].args);
      EXPECT_EQ(calls[i].isStatic, op.calls[i].isStatic);
      if (!calls[i].isStatic) {
        EXPECT_EQ(calls[i].instance, kActivity);  // called on what getAd gave
      }
    }
  }
}

// Here registerJavaSide() is not called, so no method can be found. Silent covers the log as well:
// a missing method must leave neither a call nor a line, unlike the analytics forwarders, which
// log it.
TEST_F(DemoClassTest, WithoutTheJavaSideEveryOperationIsASilentNoOp) {
  for (const Operation& op : operations()) {
    SCOPED_TRACE(op.name);
    op.run();
    EXPECT_TRUE(jni::takeCalls().empty());
    EXPECT_TRUE(qv::logcapture::peek().empty());
  }
}

// Half of the Java side is present: getAd answers, but adshow is not registered. The single
// recorded call shows that the operation gets as far as the activity and then stops.
TEST_F(DemoClassTest, BannerIsNotShownWhenTheAdActivityMethodIsMissing) {
  jni::registerHostMethod(kMainActivityClass, "getAd", kObject,
                          [](const jni::Call&) -> jni::Result { return kActivity; });
  demoClass::Show_Banner();
  const std::vector<jni::Call> calls = jni::takeCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].methodName, "getAd");
}

TEST_F(DemoClassTest, AdAvailabilityIsTheStoredFlag) {
  EXPECT_FALSE(demoClass::isAdcolonyAdAvailable());
  // Written straight to the store, without the Java callback, to show that the getter reads this
  // key.
  store()->setBool(kIsAdColonyAdAvailable, true);
  EXPECT_TRUE(demoClass::isAdcolonyAdAvailable());
}

}  // namespace
