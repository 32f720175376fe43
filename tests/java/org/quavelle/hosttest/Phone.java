package org.quavelle.hosttest;

import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import org.quavelle.engine.QvActivity;
import org.quavelle.engine.QvGLSurfaceView;
import org.quavelle.engine.QvRenderer;
import org.quavelle.host.HostDebug;
import org.quavelle.host.JavaCalls;

/**
 * The phone around the game library: its activity, surface view and renderer, driven one frame at a
 * time on this thread, which plays the GL thread. Touches are given in design-canvas points (origin
 * bottom left) and reach the library as the screen's pixels, as a touchscreen reports them.
 */
final class Phone {
  static final int FRAME_WIDTH = 1280;
  static final int FRAME_HEIGHT = 800;
  private static final double CANVAS_WIDTH = 1024;
  private static final double CANVAS_HEIGHT = 768;
  private static final int FRAMES_PER_SECOND = 60;

  private final QvRenderer renderer = new QvRenderer();
  private final QvGLSurfaceView view = new QvGLSurfaceView(renderer);
  private final List<String> log = new ArrayList<>();
  private final List<JavaCalls.Call> calls = new ArrayList<>();

  Phone(Path dataDir, String deviceLanguage) {
    System.loadLibrary("quavelle_java");
    QvActivity.nativeSetContext(dataDir.toString(), deviceLanguage);
  }

  /** The GL surface is created; the first time, the game starts. */
  void createSurface() {
    renderer.nativeInit(FRAME_WIDTH, FRAME_HEIGHT);
    collect();
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      renderer.nativeRender();
      collect();
    }
  }

  void seconds(double s) {
    frames((int) Math.round(s * FRAMES_PER_SECOND));
  }

  /** Runs frames until `screen` runs and no transition is under way, for at most `maxSeconds`. */
  boolean reach(String screen, double maxSeconds) {
    for (int i = 0; i <= maxSeconds * FRAMES_PER_SECOND; ++i) {
      if (screen.equals(HostDebug.runningScreen())) return true;
      frames(1);
    }
    return false;
  }

  void tap(double x, double y) {
    touch(QvRenderer.TOUCH_BEGAN, x, y);
    frames(1);
    touch(QvRenderer.TOUCH_ENDED, x, y);
    frames(1);
  }

  private void touch(int phase, double x, double y) {
    float px = (float) (x * FRAME_WIDTH / CANVAS_WIDTH);
    float py = (float) ((CANVAS_HEIGHT - y) * FRAME_HEIGHT / CANVAS_HEIGHT);
    view.onTouchEvent(phase, new int[] {0}, new float[] {px}, new float[] {py});
  }

  void back() {
    view.onBackPressed();
    frames(1);
  }

  void pause() {
    renderer.nativeOnPause();
    collect();
  }

  void resume() {
    renderer.nativeOnResume();
    collect();
  }

  boolean logged(String text) {
    return log.stream().anyMatch(line -> line.contains(text));
  }

  List<String> log() {
    return List.copyOf(log);
  }

  /** A mark in the calls received so far, for since(). */
  int mark() {
    return calls.size();
  }

  /** The calls the Java classes received after `mark`, oldest first. */
  List<JavaCalls.Call> since(int mark) {
    return List.copyOf(calls.subList(mark, calls.size()));
  }

  /** Gathers what the Java classes received and what the engine logged during native calls. */
  void collect() {
    log.addAll(Arrays.asList(HostDebug.takeLog()));
    calls.addAll(JavaCalls.take());
  }
}
