package org.quavelle.host;

/** What the Java host may look at inside the running game, for checks and tools. */
public final class HostDebug {
  private HostDebug() {}

  /** A stored key's value as text ("true", "13", "0.9", or the string), or null when never stored. */
  public static native String storedValue(String key);

  /** The game class of the running screen ("Main_Screen"); "" during a scene transition and before the first. */
  public static native String runningScreen();

  /** The vertical scale of the running scene, or during a transition of the scene it leads to. */
  public static native float sceneScaleY();

  /** The engine's log lines since the last take. */
  public static native String[] takeLog();

  /**
   * Calls an exported C function of the library by its symbol name, with arguments as text in the
   * order of its parameters. False when the library does not export a function of that name.
   */
  public static native boolean callExport(String symbol, String[] args);
}
