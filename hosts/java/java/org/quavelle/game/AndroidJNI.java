package org.quavelle.game;

import org.quavelle.host.JavaCalls;

/** The JNI bridge: what the native side asks of Java, and the callbacks Java sends back. */
public class AndroidJNI {
  /** Shares the PNG of that name in the engine's writable directory. */
  public static void SaveImageAndroidJNI(String fileName) {
    JavaCalls.record(AndroidJNI.class, "SaveImageAndroidJNI", fileName);
  }

  public static void SaveImageToGallery(String fileName) {
    JavaCalls.record(AndroidJNI.class, "SaveImageToGallery", fileName);
  }

  // Callbacks, to be sent on the thread of the game loop.
  public static native void isAdColonyAdAvailable();

  public static native void AdColonyVideoShown();

  public static native void saveShareCallback();

  /** The wanted scene height in percent, less one, as decimal text ("99" is full height). */
  public static native void ScaleMyView(String value);
}
