/*
 * Stands in for the Java methods listed in one table, so native code calling them gets an answer
 * without a JVM. answerJavaSide registers a handler for each row; when called, the handler renders
 * its arguments as text, passes them to the chosen answer or the log, and returns the activity
 * token or nothing, depending on the row's signature. Registration has to come before the game
 * makes its first call.
 */
#include "hosts/headless/JavaSide.h"

#include <array>

#include "bridge/JavaClasses.h"
#include "engine/Engine.h"

namespace quavelle {
namespace {

struct JavaMethod {
  const char* classPath;
  const char* name;
  const char* signature;
  bool isStatic;
};

// Every method the bridge and the analytics forwarding functions reach.
const std::array kJavaMethods = {
    JavaMethod{kMainActivityClass, "getInstance", kMainActivityObjectSignature, true},
    JavaMethod{kMainActivityClass, "showMore", kMainActivityObjectSignature, true},
    JavaMethod{kMainActivityClass, "hideMore", kMainActivityObjectSignature, true},
    JavaMethod{kMainActivityClass, "mainScreenTrue", kMainActivityObjectSignature, true},
    JavaMethod{kMainActivityClass, "mainScreenFalse", kMainActivityObjectSignature, true},
    JavaMethod{kMainActivityClass, "getAd", kMainActivityObjectSignature, true},
    JavaMethod{kMainActivityClass, "adshow", kVoidSignature, false},
    JavaMethod{kMainActivityClass, "adhide", kVoidSignature, false},
    JavaMethod{kMainActivityClass, "call_multilang", kStringVoidSignature, true},
    JavaMethod{kEngineGLSurfaceViewClass, "multitouchon", kVoidSignature, true},
    JavaMethod{kEngineGLSurfaceViewClass, "multitouchoff", kVoidSignature, true},
    JavaMethod{kEngineActivityClass, "showInterstitialAd", kVoidSignature, true},
    JavaMethod{kAdActivityClass, "showAdColonyVideoAd", kVoidSignature, true},
    JavaMethod{kAndroidJNIClass, "SaveImageAndroidJNI", kStringVoidSignature, true},
    JavaMethod{kAndroidJNIClass, "SaveImageToGallery", kStringVoidSignature, true},
    JavaMethod{kAnalyticsClass, "setTrackUncaughtExceptions", "(Z)V", true},
    JavaMethod{kAnalyticsClass, "setDispatchInterval", "(I)V", true},
    JavaMethod{kAnalyticsClass, "setTrackerWithTrackingId", kStringVoidSignature, true},
    JavaMethod{kAnalyticsClass, "sendScreen", kStringVoidSignature, true},
    JavaMethod{kAnalyticsClass, "sendEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V", true},
    JavaMethod{kAnalyticsClass, "setCustomDimension", "(ILjava/lang/String;)V", true},
};

// Joins the arguments with commas: the string Level, true and 3 give "Level", true, 3. Quotes
// inside a string are not escaped. The bool branch must stay ahead of the last one, where
// std::to_string would turn true into 1.
std::string render(const qv::jni::Args& args) {
  std::string out;
  for (const qv::jni::Arg& a : args) {
    if (!out.empty()) out += ", ";
    std::visit(
        [&out](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, std::string>)
            out += "\"" + v + "\"";
          else if constexpr (std::is_same_v<T, bool>)
            out += v ? "true" : "false";
          else
            out += std::to_string(v);
        },
        a.value());
  }
  return out;
}

// With no slash, rfind gives npos, and adding 1 wraps to 0, so the whole name is kept.
std::string shortClass(const std::string& path) { return path.substr(path.rfind('/') + 1); }

}  // namespace

void answerJavaSide(const std::map<std::string, JavaAnswer>& overrides, const JavaAnswer& otherwise) {
  // The activity instance the object calls return: any non-null token does.
  static int activityToken = 0;
  for (const JavaMethod& m : kJavaMethods) {
    JavaAnswer answer = otherwise;
    // Looked up by method name alone, whatever the class. An empty function in the map still
    // replaces `otherwise`, so that method goes to the log.
    if (auto it = overrides.find(m.name); it != overrides.end()) answer = it->second;
    const bool returnsActivity = std::string(m.signature) == kMainActivityObjectSignature;
    // The handler holds its own copies of the answer and class path, so it does not depend on the
    // caller's map after this function returns.
    qv::jni::registerHostMethod(
        m.classPath, m.name, m.signature,
        [answer, returnsActivity, classPath = std::string(m.classPath)](const qv::jni::Call& call) -> qv::jni::Result {
          const std::string args = render(call.args);
          if (answer)
            answer(call.methodName, args);
          else
            qv::logDebug("JAVA", "%s.%s(%s)", shortClass(classPath).c_str(), call.methodName.c_str(), args.c_str());
          // The signature alone decides the result, so showMore hands back the same token as
          // getInstance, and an answer cannot change it.
          if (returnsActivity) return qv::jni::Object{&activityToken};
          return std::monostate{};
        },
        m.isStatic);
  }
}

}  // namespace quavelle
