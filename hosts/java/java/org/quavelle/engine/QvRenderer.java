package org.quavelle.engine;

/**
 * The engine's renderer: its natives run on the GL thread, which is the thread of the game loop.
 * nativeInit is called each time the GL surface is created; nativeRender draws one frame.
 */
public final class QvRenderer {
  public static final int TOUCH_BEGAN = 0;
  public static final int TOUCH_MOVED = 1;
  public static final int TOUCH_ENDED = 2;
  public static final int TOUCH_CANCELLED = 3;

  public native void nativeInit(int width, int height);

  public native void nativeRender();

  /** One touch event of several fingers at once; positions in view pixels, origin top left. */
  public native void nativeTouches(int phase, int[] ids, float[] xs, float[] ys);

  public native void nativeKeyBack();

  public native void nativeOnPause();

  public native void nativeOnResume();
}
