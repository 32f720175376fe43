package org.quavelle.hosttest;

import java.util.ArrayList;
import java.util.List;

/**
 * Named checks that keep going after a failure. Steps on screens that are not built yet run in a
 * pending section: their failures are reported but do not fail the run.
 */
final class Checks {
  private final List<String> failures = new ArrayList<>();
  private int passed = 0;
  private int pendingFailures = 0;
  private String pendingSection = null;

  void that(boolean ok, String what) {
    if (ok) {
      ++passed;
    } else if (pendingSection != null) {
      ++pendingFailures;
      System.out.println("PENDING (" + pendingSection + "): " + what);
    } else {
      failures.add(what);
      System.out.println("FAIL: " + what);
    }
  }

  void equal(Object expected, Object actual, String what) {
    that(expected.equals(actual), what + ": expected " + expected + ", got " + actual);
  }

  /** Runs `steps`; when `pending`, a failure in them is only reported. */
  void section(String name, boolean pending, Runnable steps) {
    System.out.println("-- " + name + (pending ? " (pending)" : ""));
    pendingSection = pending ? name : null;
    try {
      steps.run();
    } finally {
      pendingSection = null;
    }
  }

  /** Prints the summary and gives the process exit status. */
  int finish(String scenario) {
    System.out.println(scenario + ": " + passed + " checks passed, " + failures.size() + " failed, "
        + pendingFailures + " pending");
    return failures.isEmpty() ? 0 : 1;
  }
}
