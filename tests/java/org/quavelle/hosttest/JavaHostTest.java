package org.quavelle.hosttest;

import static org.hamcrest.CoreMatchers.equalTo;
import static org.hamcrest.CoreMatchers.is;
import static org.junit.Assume.assumeTrue;
import static org.quavelle.host.JavaCalls.call;

import java.awt.image.BufferedImage;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Comparator;
import java.util.List;
import java.util.stream.Stream;
import javax.imageio.ImageIO;
import org.junit.After;
import org.junit.Rule;
import org.junit.Test;
import org.junit.rules.ErrorCollector;
import org.quavelle.engine.QvGLSurfaceView;
import org.quavelle.game.AndroidJNI;
import org.quavelle.host.HostDebug;
import org.quavelle.host.JavaCalls.Call;

/**
 * Plays the game through its Java layer, as a phone does, and checks what reached Java and what the
 * Java side's callbacks did. One scenario a JVM, named by the system property quavelle.scenario (the
 * others are skipped), each with its own class path:
 *   full                   every Java class on the class path
 *   without-main-activity  the main activity class left off: its calls must be silent no-ops
 *   without-analytics      the analytics class left off: the exported forwarders log and go on
 */
public final class JavaHostTest {
  private static final String ACTIVITY = "org/quavelle/game/QuavelleActivity";
  private static final String BRIDGE = "org/quavelle/game/AndroidJNI";
  private static final String ANALYTICS = "org/quavelle/engine/QvAnalytics";
  private static final String VIEW = "org/quavelle/engine/QvGLSurfaceView";
  private static final String DEVICE_LANGUAGE = "de";
  private static final String DEVICE_LANGUAGE_ID = "10";

  // Design-canvas points of what the phone taps. Front-end screens and levels squeeze their layer to
  // 0.8 of its width about the canvas centre, so their points are given unsqueezed and mapped.
  private static final double[] SPLASH_PLAY = {538, 203};
  private static final double[] TITLE_LANGUAGE = squeezed(1082, 55);
  private static final double[] TITLE_PLAY = squeezed(511, 157);
  private static final double[] POPUP_FRENCH = squeezed(440, 594);
  private static final double[] LEVEL_1 = squeezed(365, 479);
  private static final double[] LEVEL_3 = squeezed(365, 217);
  private static final double[] PANEL_SETTING = squeezed(-30, 700);
  private static final double[] PANEL_SHARE = squeezed(-30, 260);

  private static double[] squeezed(double x, double y) {
    return new double[] {512 + 0.8 * (x - 512), y};
  }

  /** An exported analytics forwarder, the arguments it is called with and the Java method it reaches. */
  private record Export(String symbol, String method, String... args) {}

  private static final List<Export> EXPORTS = List.of(
      new Export("setTrackUncaughtExceptionsJni", "setTrackUncaughtExceptions", "true"),
      new Export("setDispatchIntervalJni", "setDispatchInterval", "30"),
      new Export("setTrackerWithTrackingIdJni", "setTrackerWithTrackingId", "UA-12345678-1"),
      new Export("sendScreenJni", "sendScreen", "QVLE_Main_Screen"),
      // Text outside ASCII and outside the Basic Multilingual Plane survives both ways across JNI.
      new Export("sendEventJni", "sendEvent", "ui", "tap", "pr\u00eat \u2713 \ud83c\udf80", "1"),
      new Export("setCustomDimensionJni", "setCustomDimension", "2", "fr"));

  /** Named checks that keep going after a failure; JUnit reports every one that failed. */
  public static final class Checks extends ErrorCollector {
    void that(boolean ok, String what) {
      checkThat(what, ok, is(true));
    }

    void equal(Object expected, Object actual, String what) {
      checkThat(what, actual, equalTo(expected));
    }
  }

  @Rule public final Checks check = new Checks();

  private static final String SCENARIO = System.getProperty("quavelle.scenario", "full");
  private Path data;
  private Phone phone;
  private int titleMark;  // the calls before the splash's play button was tapped
  private int levelSelectMark;  // the calls before the title's play button was tapped

  /** Runs when the scenario is the one this JVM was started for (its class path decides what it can see). */
  private void start(String scenario) throws IOException {
    assumeTrue("this run is the " + SCENARIO + " scenario", SCENARIO.equals(scenario));
    data = Files.createTempDirectory("quavelle-java-host-");
    phone = new Phone(data, DEVICE_LANGUAGE);
  }

  @After
  public void finish() throws IOException {
    if (phone != null) noJniErrors();
    if (data != null) deleteTree(data);
  }

  // Scenarios.

  @Test
  public void full() throws IOException {
    assumeTrue(SCENARIO.equals("full"));
    mainActivityLoadsTheLibrary();
    start("full");
    launch(true);
    frontEnd(true);
    levelSelectToSpa(true);
    panelShare();
    backToLevelSelect("Spa_View");
    dressUpMultiTouch();
    scaleMyView();
    scaleCarriesOver();
    adColonyFlags();
    surfaceRecreated();
    analyticsExports(true);
  }

  @Test
  public void withoutMainActivity() throws IOException {
    start("without-main-activity");
    check.that(!onClassPath(ACTIVITY), "the main activity class is off the class path");
    launch(false);
    frontEnd(false);
    levelSelectToSpa(false);
    scaleMyView();
    check.that(callsTo(ACTIVITY, phone.since(0)).isEmpty(), "nothing reached the absent main activity class");
  }

  @Test
  public void withoutAnalytics() throws IOException {
    start("without-analytics");
    check.that(!onClassPath(ANALYTICS), "the analytics class is off the class path");
    launch(true);
    analyticsExports(false);
    phone.tap(SPLASH_PLAY[0], SPLASH_PLAY[1]);
    check.that(phone.reach("Main_Screen", 0.5), "the game goes on to the title screen");
  }

  // Steps.

  /** As a host app does, the main activity loads the game library itself when its class is first used. */
  private void mainActivityLoadsTheLibrary() {
    try {
      Class.forName("org.quavelle.game.QuavelleActivity");
      HostDebug.runningScreen();
    } catch (ClassNotFoundException | UnsatisfiedLinkError e) {
      check.addError(new AssertionError("the main activity did not load the library", e));
    }
  }

  private void launch(boolean activityPresent) {
    section("launch and splash", () -> {
      int mark = phone.mark();
      phone.createSurface();
      phone.frames(1);
      check.equal("SplashActivity", HostDebug.runningScreen(), "the first screen");
      List<Call> calls = phone.since(mark);
      int back = phone.mark();
      phone.back();
      check.equal("SplashActivity", HostDebug.runningScreen(), "Back on the splash leaves the splash in place");
      if (!activityPresent) return;
      check.that(calls.contains(call(ACTIVITY, "call_multilang", DEVICE_LANGUAGE_ID)),
          "the launch tells Java the device language id as text: " + calls);
      check.that(calls.contains(call(ACTIVITY, "hideMore")), "the splash hides the more-games button: " + calls);
      check.equal(List.of(call(ACTIVITY, "getInstance")), phone.since(back), "Back on the splash is Java's to handle");
    });
  }

  /** Splash to title, the language popup to French, and on to level select. */
  private void frontEnd(boolean activityPresent) {
    section("splash to title", () -> {
      titleMark = phone.mark();
      phone.tap(SPLASH_PLAY[0], SPLASH_PLAY[1]);
      check.that(phone.reach("Main_Screen", 0.5), "the splash's play button opens the title screen");
    });
    section("title screen and language popup", () -> {
      if (!onScreen("Main_Screen")) return;
      phone.seconds(1.1);
      if (activityPresent) {
        check.equal(List.of("mainScreenFalse", "hideMore", "mainScreenTrue", "showMore"),
            methods(callsTo(ACTIVITY, phone.since(titleMark))), "the title's calls in its first second");
      }
      phone.seconds(1.4);  // the language button has come to rest
      int opened = phone.mark();
      phone.tap(TITLE_LANGUAGE[0], TITLE_LANGUAGE[1]);
      if (activityPresent) {
        List<String> hides = methods(callsTo(ACTIVITY, phone.since(opened)));
        check.that(!hides.isEmpty() && hides.stream().allMatch("hideMore"::equals),
            "opening the popup hides the more-games button: " + hides);
      }
      int chosen = phone.mark();
      phone.tap(POPUP_FRENCH[0], POPUP_FRENCH[1]);
      phone.frames(1);
      check.equal("19", HostDebug.storedValue("MyMultiLanguageID"), "the chosen language is stored");
      check.equal("true", HostDebug.storedValue("IsLocalAppLanguage"), "the choice is marked as the player's");
      check.equal("Main_Screen", HostDebug.runningScreen(), "a language choice ends on a new title screen");
      if (activityPresent) {
        List<Call> calls = callsTo(ACTIVITY, phone.since(chosen));
        check.that(!calls.isEmpty() && calls.get(0).equals(call(ACTIVITY, "call_multilang", "19")),
            "Java hears the chosen language id first: " + calls);
        check.that(calls.contains(call(ACTIVITY, "mainScreenFalse")), "the new title screen was built: " + calls);
      }
      phone.seconds(2.0);  // touches and the Back key are back, and the play button has landed
      if (activityPresent) {
        int back = phone.mark();
        phone.back();
        check.equal(List.of(call(ACTIVITY, "getInstance")), phone.since(back),
            "Back on the title screen without a popup is Java's to handle");
      }
      levelSelectMark = phone.mark();
      phone.tap(TITLE_PLAY[0], TITLE_PLAY[1]);
      check.that(phone.reach("level_select", 2.0), "the title's play button fades to level select");
    });
  }

  /** Level select: the more-games button comes back, and level 1 starts the Spa level. */
  private void levelSelectToSpa(boolean activityPresent) {
    section("level select to the Spa level", () -> {
      if (!onScreen("level_select")) return;
      startLevel(LEVEL_1, "Spa_View");
      if (activityPresent) {
        List<Call> calls = callsTo(ACTIVITY, phone.since(levelSelectMark));
        check.that(calls.contains(call(ACTIVITY, "showMore")), "level select shows the more-games button: " + calls);
        List<Call> started = calls.subList(calls.lastIndexOf(call(ACTIVITY, "showMore")) + 1, calls.size());
        check.that(started.contains(call(ACTIVITY, "mainScreenFalse")) && started.contains(call(ACTIVITY, "hideMore")),
            "the level start and the Spa level hide the more-games button and the home popup: " + started);
      }
    });
  }

  /**
   * The panel's Share saves the screenshot, a full design canvas whatever the screen, and hands its
   * file name to Java; the share sheet reports back when it is done.
   */
  private void panelShare() {
    section("the panel's Share", () -> {
      if (!onScreen("Spa_View")) return;
      phone.tap(PANEL_SETTING[0], PANEL_SETTING[1]);
      phone.seconds(1.1);  // the unfolded column takes taps after 1.0 s
      int mark = phone.mark();
      phone.tap(PANEL_SHARE[0], PANEL_SHARE[1]);
      List<Call> calls = callsTo(BRIDGE, phone.since(mark));
      check.equal(List.of(call(BRIDGE, "SaveImageAndroidJNI", "Image_Save.png")), calls,
          "Share hands the screenshot's file name to Java");
      Path shot = data.resolve("Image_Save.png");
      check.that(Files.isRegularFile(shot), "the screenshot is in the writable directory when Java is told");
      BufferedImage image = readImage(shot);
      check.that(image != null && image.getWidth() == 1024 && image.getHeight() == 768,
          "the screenshot is 1024 x 768 on a " + Phone.FRAME_WIDTH + " x " + Phone.FRAME_HEIGHT + " screen");
      AndroidJNI.saveShareCallback();
      phone.collect();
      check.that(phone.logged("Sharing Done"), "the end of the share is logged");
    });
  }

  /** Back on a level, once it takes the key (1.5 s after it starts), fades to level select. */
  private void backToLevelSelect(String level) {
    section("Back from " + level, () -> {
      if (!onScreen(level)) return;
      phone.seconds(1.6);
      phone.back();
      check.that(phone.reach("level_select", 2.0), "Back fades to level select");
    });
  }

  /** The Dress-up level switches multi-touch on, which lets two fingers through the surface view. */
  private void dressUpMultiTouch() {
    section("the Dress-up level's multi-touch", () -> {
      if (!onScreen("level_select")) return;
      int mark = phone.mark();
      startLevel(LEVEL_3, "DressUp_View");
      List<Call> calls = phone.since(mark);
      check.that(calls.contains(call(VIEW, "multitouchon")) && !calls.contains(call(VIEW, "multitouchoff")),
          "Dress-up switches multi-touch on: " + calls);
      check.that(QvGLSurfaceView.isMultiTouch(), "the surface view passes every finger");
    });
  }

  /** From level select (just arrived), once it takes touches: a level's button, then that level. */
  private void startLevel(double[] button, String level) {
    phone.seconds(3.1);
    phone.tap(button[0], button[1]);
    check.that(phone.reach(level, 2.5), "the level button fades to " + level);
  }

  /**
   * Java asks for a 90 % high scene: it animates there over 0.5 s (not while the activity is paused)
   * and is stored, so the next scene starts at that height.
   */
  private void scaleMyView() {
    section("ScaleMyView from Java", () -> {
      String screen = HostDebug.runningScreen();
      AndroidJNI.ScaleMyView("89");
      phone.collect();
      check.that(phone.logged("89 View Scale") && phone.logged("Scale : 0.900000"), "both scale lines are logged");
      phone.pause();
      phone.seconds(1.0);
      check.equal(1.0f, HostDebug.sceneScaleY(), "no frame runs while the activity is paused");
      phone.resume();
      phone.seconds(0.55);
      check.that(Math.abs(HostDebug.sceneScaleY() - 0.9f) < 1e-4, "the scene is 0.9 high: " + HostDebug.sceneScaleY());
      check.that(isAbout(HostDebug.storedValue("Scale_Ratio"), 0.9), "\"Scale_Ratio\" is stored as 0.9");
      check.equal(screen, HostDebug.runningScreen(), "the screen goes on");
    });
  }

  /** After ScaleMyView, a scene change: the incoming scene has the stored height from its first frame. */
  private void scaleCarriesOver() {
    section("the stored scale carries to the next scene", () -> {
      if (!onScreen("DressUp_View")) return;
      phone.seconds(1.6);  // the level takes the Back key 1.5 s after it starts
      phone.back();
      check.that(Math.abs(HostDebug.sceneScaleY() - 0.9f) < 1e-4,
          "the incoming scene is 0.9 high from its first frame: " + HostDebug.sceneScaleY());
      check.that(phone.reach("level_select", 2.0), "Back on the Dress-up level fades to level select");
      check.that(Math.abs(HostDebug.sceneScaleY() - 0.9f) < 1e-4, "and level select stays 0.9 high");
    });
  }

  private void adColonyFlags() {
    section("AdColony callbacks", () -> {
      AndroidJNI.isAdColonyAdAvailable();
      phone.collect();
      check.equal("true", HostDebug.storedValue("isAdColonyAdAvailable"), "an available ad is stored");
      check.that(phone.logged("AdColony ad Available"), "a message box says so");
      AndroidJNI.AdColonyVideoShown();
      phone.collect();
      check.equal("false", HostDebug.storedValue("isAdColonyAdAvailable"), "a shown video clears the flag");
      check.that(phone.logged("AdColony Video Compelte"), "a message box says so");
    });
  }

  /** A new GL surface only tells the game it is back: no second launch. */
  private void surfaceRecreated() {
    section("GL surface re-created", () -> {
      String screen = HostDebug.runningScreen();
      int mark = phone.mark();
      phone.createSurface();
      phone.frames(2);
      check.equal(screen, HostDebug.runningScreen(), "the running screen stays");
      check.that(!callsTo(ACTIVITY, phone.since(mark)).contains(call(ACTIVITY, "call_multilang", DEVICE_LANGUAGE_ID)),
          "the language is not handed over again");
      check.that(isAbout(HostDebug.storedValue("Scale_Ratio"), 0.9), "the stored scale is not reset by a launch");
    });
  }

  private void analyticsExports(boolean present) {
    section("exported analytics forwarders", () -> {
      int mark = phone.mark();
      for (Export e : EXPORTS) {
        check.that(HostDebug.callExport(e.symbol(), e.args()), e.symbol() + " is exported by the library");
        phone.collect();
      }
      List<Call> calls = callsTo(ANALYTICS, phone.since(mark));
      if (present) {
        List<Call> expected = EXPORTS.stream().map(e -> call(ANALYTICS, e.method(), e.args())).toList();
        check.equal(expected, calls, "each forwarder reaches its Java method with its arguments");
        check.that(!phone.logged("Failed to find static method"), "nothing is reported missing");
      } else {
        check.that(calls.isEmpty(), "nothing reaches the absent class");
        for (Export e : EXPORTS) {
          check.that(phone.logged("GoogleAnalyticsJni: Failed to find static method of " + e.method()),
              "the missing " + e.method() + " is logged");
        }
      }
    });
  }

  /** The game's own Java-call errors (mismatched arguments, exceptions thrown in Java) never happen. */
  private void noJniErrors() {
    check.that(phone.log().stream().noneMatch(line -> line.startsWith("JNI: ")),
        "no Java call failed: " + phone.log().stream().filter(line -> line.startsWith("JNI: ")).toList());
  }

  // Helpers.

  private static void section(String name, Runnable steps) {
    System.out.println("-- " + name);
    steps.run();
  }

  /** Whether `screen` runs; a failed check otherwise (the steps after it cannot run). */
  private boolean onScreen(String screen) {
    boolean on = screen.equals(HostDebug.runningScreen());
    check.that(on, screen + " is running (found \"" + HostDebug.runningScreen() + "\")");
    return on;
  }

  private static List<Call> callsTo(String classPath, List<Call> calls) {
    return calls.stream().filter(c -> c.classPath().equals(classPath)).toList();
  }

  private static List<String> methods(List<Call> calls) {
    return calls.stream().map(Call::method).toList();
  }

  private static boolean isAbout(String stored, double value) {
    return stored != null && Math.abs(Double.parseDouble(stored) - value) < 1e-5;
  }

  private static BufferedImage readImage(Path file) {
    try {
      return ImageIO.read(file.toFile());
    } catch (IOException e) {
      return null;
    }
  }

  private static boolean onClassPath(String classPath) {
    try {
      Class.forName(classPath.replace('/', '.'));
      return true;
    } catch (ClassNotFoundException e) {
      return false;
    }
  }

  private static void deleteTree(Path root) throws IOException {
    try (Stream<Path> paths = Files.walk(root)) {
      for (Path p : paths.sorted(Comparator.reverseOrder()).toList()) Files.deleteIfExists(p);
    }
  }
}
