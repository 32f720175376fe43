/*
 * Turns plain C calls into static void calls on one Java class. Each exported function pairs a
 * Java method name with its JNI signature and packs its arguments, and forward() looks the method
 * up, calls it and releases what the lookup filled in.
 */
#include "bridge/GoogleAnalyticsJni.h"

#include "bridge/JavaClasses.h"
#include "engine/Engine.h"

namespace {

// Java strings cannot be made from null; an absent text goes over as empty.
std::string text(const char* s) { return s ? s : ""; }

// Nothing here compares args with the signature, so each caller must keep their number, order and
// types in step. The release belongs to a successful lookup only.
void forward(const char* method, const char* signature, const qv::jni::Args& args) {
  qv::jni::MethodInfo m;
  if (!qv::jni::getStaticMethodInfo(m, kAnalyticsClass, method, signature)) {
    qv::logPriority(qv::LogPriority::Debug, "GoogleAnalyticsJni", "Failed to find static method of %s", method);
    return;
  }
  qv::jni::callStaticVoidMethod(m, args);
  qv::jni::releaseMethodInfo(m);
}

}  // namespace

extern "C" {

void setTrackUncaughtExceptionsJni(bool enabled) { forward("setTrackUncaughtExceptions", "(Z)V", {enabled}); }

void setDispatchIntervalJni(int seconds) { forward("setDispatchInterval", "(I)V", {seconds}); }

void setTrackerWithTrackingIdJni(const char* trackingId) {
  forward("setTrackerWithTrackingId", "(Ljava/lang/String;)V", {text(trackingId)});
}

void sendScreenJni(const char* screenName) { forward("sendScreen", "(Ljava/lang/String;)V", {text(screenName)}); }

void sendEventJni(const char* category, const char* action, const char* label, int value) {
  forward("sendEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
          {text(category), text(action), text(label), value});
}

void setCustomDimensionJni(int index, const char* value) {
  forward("setCustomDimension", "(ILjava/lang/String;)V", {index, text(value)});
}

}  // extern "C"
