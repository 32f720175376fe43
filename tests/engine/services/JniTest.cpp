/*
 * Exercises the JNI bridge without a Java VM: the tests register lambdas as host methods, look
 * them up into a MethodInfo, call through it, and check what the lambda received and what was
 * recorded. A lookup has to match class path, method name, signature and static or instance
 * together. Calls that reach a host method go into a record, and reading it through dumpJava also
 * empties it, so a test reads it after its last call.
 */
#include <string>
#include <vector>

#include "engine/services/Jni.h"
#include "engine/services/ServicesDump.h"
#include "tests/engine/services/ServicesFixture.h"

namespace {

namespace jni = qv::jni;
using qvtest::logLinesWith;

constexpr const char* kActivity = "com/vornakit/quavelle/MainActivity";

class JniTest : public qvtest::ServicesTest {};

TEST_F(JniTest, RegisteredStaticMethodIsCalledWithItsArgumentsAndRecorded) {
  std::vector<jni::Args> seen;
  jni::registerHostMethod(kActivity, "call_multilang", "(Ljava/lang/String;)V", [&](const jni::Call& call) {
    seen.push_back(call.args);
    return jni::Result{};
  });
  jni::registerHostMethod("com/vornakit/Analytics", "sendEvent",
                          "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V", [&](const jni::Call& call) {
                            seen.push_back(call.args);
                            return jni::Result{};
                          });
  // Confirms that the calls below go to the registered lambdas and not to a real VM.
  EXPECT_FALSE(jni::usingJavaVM());

  jni::MethodInfo m;
  ASSERT_TRUE(jni::getStaticMethodInfo(m, kActivity, "call_multilang", "(Ljava/lang/String;)V"));
  jni::callStaticVoidMethod(m, {"29"});
  // The next lookup fills the same MethodInfo again, so it is released first.
  jni::releaseMethodInfo(m);
  ASSERT_TRUE(jni::getStaticMethodInfo(m, "com/vornakit/Analytics", "sendEvent",
                                       "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V"));
  // Three strings and an int, in the order of the signature. The accented letter and the character
  // beyond 16 bits must arrive unchanged.
  jni::callStaticVoidMethod(m, {"ui", "tap", "Caf\u00e9 \U0001F600", 7});

  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], jni::Args{"29"});
  EXPECT_EQ(seen[1], (jni::Args{"ui", "tap", "Caf\u00e9 \U0001F600", 7}));
  EXPECT_EQ(qv::services::dumpJava(), nlohmann::json::parse(R"([
    {"class": "com/vornakit/quavelle/MainActivity", "method": "call_multilang",
     "signature": "(Ljava/lang/String;)V", "args": ["29"]},
    {"class": "com/vornakit/Analytics", "method": "sendEvent",
     "signature": "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
     "args": ["ui", "tap", "Caf\u00e9 \ud83d\ude00", 7]}])"));
  // The first dump took the records with it.
  EXPECT_TRUE(qv::services::dumpJava().empty());
}

TEST_F(JniTest, UnknownMethodsFailTheLookupAndTheCallDoesNothing) {
  int calls = 0;
  jni::registerHostMethod(kActivity, "showMore", "()Lcom/vornakit/quavelle/MainActivity;", [&](const jni::Call&) {
    ++calls;
    return jni::Result{};
  });
  // Each case differs from the registered static method in just one part: class, name, signature,
  // or static against instance.
  struct Case {
    const char* classPath;
    const char* method;
    const char* signature;
    bool isStatic;
  } cases[] = {
      {"com/vornakit/Missing", "showMore", "()Lcom/vornakit/quavelle/MainActivity;", true},
      {kActivity, "hideMore", "()Lcom/vornakit/quavelle/MainActivity;", true},
      {kActivity, "showMore", "()V", true},
      {kActivity, "showMore", "()Lcom/vornakit/quavelle/MainActivity;", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.classPath) + "." + c.method + c.signature);
    jni::MethodInfo m;
    bool found = c.isStatic ? jni::getStaticMethodInfo(m, c.classPath, c.method, c.signature)
                            : jni::getMethodInfo(m, c.classPath, c.method, c.signature);
    EXPECT_FALSE(found);
    // A MethodInfo from a failed lookup may still be passed to calls and to the release; nothing
    // runs, is recorded or is logged.
    jni::callStaticObjectMethod(m);
    jni::callVoidMethod(m, jni::Object{&calls});
    jni::releaseMethodInfo(m);
  }
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(jni::takeCalls().empty());
  EXPECT_TRUE(qv::logcapture::peek().empty());  // silent, as on a phone
}

TEST_F(JniTest, ObjectFromAStaticCallCarriesAnInstanceCall) {
  int activity = 0;  // stands for the Java object
  std::vector<jni::Call> instanceCalls;
  // Registered as static, because the last argument is left out; adshow below passes false to
  // become an instance method.
  jni::registerHostMethod(kActivity, "getAd", "()Lcom/vornakit/quavelle/MainActivity;",
                          [&](const jni::Call&) { return jni::Result{jni::Object{&activity}}; });
  jni::registerHostMethod(
      kActivity, "adshow", "()V",
      [&](const jni::Call& call) {
        instanceCalls.push_back(call);
        return jni::Result{};
      },
      false);

  jni::MethodInfo getAd, adshow;
  ASSERT_TRUE(jni::getStaticMethodInfo(getAd, kActivity, "getAd", "()Lcom/vornakit/quavelle/MainActivity;"));
  // The returned Object holds the address of `activity`, and the instance call must deliver that
  // same address to its host method.
  jni::Object instance = jni::callStaticObjectMethod(getAd);
  ASSERT_TRUE(jni::getMethodInfo(adshow, kActivity, "adshow", "()V"));
  jni::callVoidMethod(adshow, instance);

  ASSERT_EQ(instanceCalls.size(), 1u);
  EXPECT_EQ(instanceCalls[0].instance, jni::Object{&activity});
  EXPECT_FALSE(instanceCalls[0].isStatic);
  EXPECT_EQ(jni::takeCalls().size(), 2u);
}

TEST_F(JniTest, ArgumentsThatDoNotFitTheSignatureAreRefused) {
  int calls = 0;
  jni::registerHostMethod(kActivity, "setDispatchInterval", "(I)V", [&](const jni::Call&) {
    ++calls;
    return jni::Result{};
  });
  jni::MethodInfo m;
  ASSERT_TRUE(jni::getStaticMethodInfo(m, kActivity, "setDispatchInterval", "(I)V"));
  // Against (I)V these are too few, a string, a bool and too many. A bool is not taken for an int,
  // and each of the four logs one line.
  for (const jni::Args& wrong : {jni::Args{}, jni::Args{"5"}, jni::Args{true}, jni::Args{5, 6}}) {
    jni::callStaticVoidMethod(m, wrong);
  }
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(logLinesWith("JNI: arguments do not match"), 4);
  jni::callStaticVoidMethod(m, {5});
  EXPECT_EQ(calls, 1);
  // Refused calls are not recorded: five were made and one is listed.
  EXPECT_EQ(jni::takeCalls().size(), 1u);
}

TEST_F(JniTest, ScalarArgumentsAreRecordedByType) {
  jni::registerHostMethod(kActivity, "mixed", "(ZIF)Z", [](const jni::Call&) { return jni::Result{true}; });
  jni::MethodInfo m;
  ASSERT_TRUE(jni::getStaticMethodInfo(m, kActivity, "mixed", "(ZIF)Z"));
  EXPECT_TRUE(jni::callStaticBooleanMethod(m, {true, -3, 1.5f}));
  EXPECT_EQ(qv::services::dumpJava()[0]["args"], nlohmann::json::parse("[true, -3, 1.5]"));
}

}  // namespace
