package org.quavelle.engine;

import org.quavelle.host.JavaCalls;

/** The engine's activity: tells the native side where it may write and the device's language. */
public class QvActivity {
  /** Call before the surface is first created. */
  public static native void nativeSetContext(String writablePath, String languageCode);

  public static void showInterstitialAd() {
    JavaCalls.record(QvActivity.class, "showInterstitialAd");
  }
}
