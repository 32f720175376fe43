#pragma once
// Exported forwarders to the analytics Java class, for a Java-side tracker. Nothing in the game calls
// them. A method that cannot be found is logged (debug, "GoogleAnalyticsJni") and nothing is called.

#define QV_EXPORT __attribute__((visibility("default")))

extern "C" {
QV_EXPORT void setTrackUncaughtExceptionsJni(bool enabled);
QV_EXPORT void setDispatchIntervalJni(int seconds);
QV_EXPORT void setTrackerWithTrackingIdJni(const char* trackingId);
QV_EXPORT void sendScreenJni(const char* screenName);
QV_EXPORT void sendEventJni(const char* category, const char* action, const char* label, int value);
QV_EXPORT void setCustomDimensionJni(int index, const char* value);
}
