package org.quavelle.engine;

import org.quavelle.host.JavaCalls;

/** The ad activity. */
public class VornakitActivityWithoutMoreRate {
  public static void showAdColonyVideoAd() {
    JavaCalls.record(VornakitActivityWithoutMoreRate.class, "showAdColonyVideoAd");
  }
}
