package org.quavelle.engine;

import org.quavelle.host.JavaCalls;

/**
 * The engine's GL surface view: hands touches and keys to its renderer. While multi-touch is off
 * only the first finger of an event gets through, as on a single-touch surface.
 */
public class QvGLSurfaceView {
  private static volatile boolean multiTouch = false;

  private final QvRenderer renderer;

  public QvGLSurfaceView(QvRenderer renderer) {
    this.renderer = renderer;
  }

  public static void multitouchon() {
    JavaCalls.record(QvGLSurfaceView.class, "multitouchon");
    multiTouch = true;
  }

  public static void multitouchoff() {
    JavaCalls.record(QvGLSurfaceView.class, "multitouchoff");
    multiTouch = false;
  }

  public static boolean isMultiTouch() {
    return multiTouch;
  }

  public void onTouchEvent(int phase, int[] ids, float[] xs, float[] ys) {
    if (!multiTouch && ids.length > 1) {
      ids = new int[] {ids[0]};
      xs = new float[] {xs[0]};
      ys = new float[] {ys[0]};
    }
    renderer.nativeTouches(phase, ids, xs, ys);
  }

  public void onBackPressed() {
    renderer.nativeKeyBack();
  }
}
