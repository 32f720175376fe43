package org.quavelle.host;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/** What the Java layer received from the native side: every call into a role class, oldest first. */
public final class JavaCalls {
  /** One call: the class as a JNI class path, the method name and the arguments as text. */
  public record Call(String classPath, String method, List<String> args) {
    @Override
    public String toString() {
      return classPath + "." + method + args;
    }
  }

  private static final List<Call> calls = new ArrayList<>();

  private JavaCalls() {}

  public static synchronized void record(Class<?> owner, String method, Object... args) {
    List<String> texts = new ArrayList<>();
    for (Object a : args) texts.add(String.valueOf(a));
    calls.add(new Call(owner.getName().replace('.', '/'), method, List.copyOf(texts)));
  }

  /** The calls since the last take. */
  public static synchronized List<Call> take() {
    List<Call> taken = List.copyOf(calls);
    calls.clear();
    return taken;
  }

  public static Call call(String classPath, String method, String... args) {
    return new Call(classPath, method, Arrays.asList(args));
  }
}
