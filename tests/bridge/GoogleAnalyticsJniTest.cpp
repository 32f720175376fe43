// The six exported analytics forwarders.
#include <functional>

#include "bridge/GoogleAnalyticsJni.h"
#include "bridge/JavaClasses.h"
#include "support/GameFixture.h"

namespace {

namespace jni = qv::jni;

// The table pairs a call to each forwarder with the Java method, JNI signature and arguments it
// must produce. One test registers the methods and compares the recorded calls, another leaves
// them out and expects a log line in place of a call, and the last passes null text.
struct Forwarder {
  std::function<void()> run;
  const char* method;
  const char* signature;
  jni::Args args;
};

const Forwarder kForwarders[] = {
    {[] { setTrackUncaughtExceptionsJni(true); }, "setTrackUncaughtExceptions", "(Z)V", {true}},
    {[] { setDispatchIntervalJni(30); }, "setDispatchInterval", "(I)V", {30}},
    {[] { setTrackerWithTrackingIdJni("UA-1-2"); }, "setTrackerWithTrackingId", "(Ljava/lang/String;)V", {"UA-1-2"}},
    {[] { sendScreenJni("QVLE_Main_Screen"); }, "sendScreen", "(Ljava/lang/String;)V", {"QVLE_Main_Screen"}},
    {[] { sendEventJni("ui", "tap", "play", 3); },
     "sendEvent",
     "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
     {"ui", "tap", "play", 3}},
    {[] { setCustomDimensionJni(2, "tablet"); }, "setCustomDimension", "(ILjava/lang/String;)V", {2, "tablet"}},
};

using GoogleAnalyticsJniTest = qvtest::GameTest;

TEST_F(GoogleAnalyticsJniTest, EachForwarderCallsItsStaticMethod) {
  for (const Forwarder& f : kForwarders)
    jni::registerHostMethod(kAnalyticsClass, f.method, f.signature, [](const jni::Call&) { return jni::Result{}; });
  for (const Forwarder& f : kForwarders) {
    SCOPED_TRACE(f.method);
    f.run();
    const std::vector<jni::Call> calls = jni::takeCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].classPath, kAnalyticsClass);
    EXPECT_EQ(calls[0].methodName, f.method);
    EXPECT_EQ(calls[0].signature, f.signature);
    EXPECT_EQ(calls[0].args, f.args);
    EXPECT_TRUE(calls[0].isStatic);
  }
  // Checked after the whole table has run: a forwarder that finds its method logs nothing.
  EXPECT_TRUE(qv::logcapture::peek().empty());
}

TEST_F(GoogleAnalyticsJniTest, MissingMethodIsLoggedAtDebugPriorityAndNotCalled) {
  for (const Forwarder& f : kForwarders) {
    SCOPED_TRACE(f.method);
    // Cleared for each row, so the comparison below can demand exactly one line, ending in this
    // row's method name.
    qv::logcapture::clear();
    f.run();
    EXPECT_TRUE(jni::takeCalls().empty());
    EXPECT_EQ(
        qv::logcapture::peek(),
        std::vector<std::string>{std::string("D/GoogleAnalyticsJni: Failed to find static method of ") + f.method});
  }
}

TEST_F(GoogleAnalyticsJniTest, NullTextGoesOverEmpty) {
  // Registered first, since a missing method would be logged and no arguments recorded.
  jni::registerHostMethod(kAnalyticsClass, "sendScreen", "(Ljava/lang/String;)V",
                          [](const jni::Call&) { return jni::Result{}; });
  sendScreenJni(nullptr);
  const std::vector<jni::Call> calls = jni::takeCalls();
  ASSERT_EQ(calls.size(), 1u);
  // One empty string is expected, not an empty argument list.
  EXPECT_EQ(calls[0].args, jni::Args{""});
}

}  // namespace
