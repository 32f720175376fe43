package org.quavelle.hosttest;

import java.util.ArrayList;
import java.util.List;

/** Named checks, in named sections, that keep going after a failure. */
final class Checks {
  private final List<String> failures = new ArrayList<>();
  private int passed = 0;

  void that(boolean ok, String what) {
    if (ok) {
      ++passed;
    } else {
      failures.add(what);
      System.out.println("FAIL: " + what);
    }
  }

  void equal(Object expected, Object actual, String what) {
    that(expected.equals(actual), what + ": expected " + expected + ", got " + actual);
  }

  void section(String name, Runnable steps) {
    System.out.println("-- " + name);
    steps.run();
  }

  /** Prints the summary and gives the process exit status. */
  int finish(String scenario) {
    System.out.println(scenario + ": " + passed + " checks passed, " + failures.size() + " failed");
    return failures.isEmpty() ? 0 : 1;
  }
}
