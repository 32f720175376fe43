package org.quavelle.game;

import org.quavelle.host.JavaCalls;

/**
 * The game's main activity. The native side reaches it through static methods that hand back the
 * one instance (and ignores what they return), plus the banner calls on that instance.
 */
public class QuavelleActivity {
  // The game library comes with the activity, as in a host app: loaded when the class is first used.
  static {
    System.loadLibrary("quavelle_java");
  }

  private static final QuavelleActivity instance = new QuavelleActivity();

  private static QuavelleActivity received(String method) {
    JavaCalls.record(QuavelleActivity.class, method);
    return instance;
  }

  public static QuavelleActivity getInstance() {
    return received("getInstance");
  }

  public static QuavelleActivity showMore() {
    return received("showMore");
  }

  public static QuavelleActivity hideMore() {
    return received("hideMore");
  }

  public static QuavelleActivity mainScreenTrue() {
    return received("mainScreenTrue");
  }

  public static QuavelleActivity mainScreenFalse() {
    return received("mainScreenFalse");
  }

  public static QuavelleActivity getAd() {
    return received("getAd");
  }

  public void adshow() {
    JavaCalls.record(QuavelleActivity.class, "adshow");
  }

  public void adhide() {
    JavaCalls.record(QuavelleActivity.class, "adhide");
  }

  /** The language the game now speaks, as its language id in decimal. */
  public static void call_multilang(String languageId) {
    JavaCalls.record(QuavelleActivity.class, "call_multilang", languageId);
  }
}
