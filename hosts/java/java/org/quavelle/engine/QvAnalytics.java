package org.quavelle.engine;

import org.quavelle.host.JavaCalls;

/** The Java-side analytics tracker behind the native forwarding functions. */
public class QvAnalytics {
  public static void setTrackUncaughtExceptions(boolean enabled) {
    JavaCalls.record(QvAnalytics.class, "setTrackUncaughtExceptions", enabled);
  }

  public static void setDispatchInterval(int seconds) {
    JavaCalls.record(QvAnalytics.class, "setDispatchInterval", seconds);
  }

  public static void setTrackerWithTrackingId(String trackingId) {
    JavaCalls.record(QvAnalytics.class, "setTrackerWithTrackingId", trackingId);
  }

  public static void sendScreen(String screenName) {
    JavaCalls.record(QvAnalytics.class, "sendScreen", screenName);
  }

  public static void sendEvent(String category, String action, String label, int value) {
    JavaCalls.record(QvAnalytics.class, "sendEvent", category, action, label, value);
  }

  public static void setCustomDimension(int index, String value) {
    JavaCalls.record(QvAnalytics.class, "setCustomDimension", index, value);
  }
}
