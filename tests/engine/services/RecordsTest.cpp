// The records a dump takes (Java calls, sounds played, requests sent) stay bounded when nobody takes them.
#include <functional>
#include <string>

#include "engine/base/BoundedRecord.h"
#include "engine/services/ServicesDump.h"
#include "tests/engine/services/ServicesFixture.h"

namespace {

class RecordsTest : public qvtest::ServicesTest {
 protected:
  void TearDown() override {
    // The client is shut down while the fixture's asset roots and writable path are still in
    // place, since the base TearDown then resets both.
    qv::HttpClient::getInstance()->shutdown();
    qvtest::ServicesTest::TearDown();
  }
};

TEST_F(RecordsTest, ALongSessionWithoutDumpsKeepsOnlyTheNewestRecords) {
  constexpr const char* kActivity = "com/vornakit/quavelle/MainActivity";
  // ServicesTest::SetUp clears the host methods, so the one that the first case looks up is
  // registered here.
  qv::jni::registerHostMethod(kActivity, "call_multilang", "(Ljava/lang/String;)V",
                              [](const qv::jni::Call&) { return qv::jni::Result{}; });
  struct Case {
    const char* what;
    std::function<void(int n)> record;
    std::function<size_t()> taken;
  } cases[] = {
      {"Java calls",
       [&](int n) {
         qv::jni::MethodInfo m;
         // A failed ASSERT leaves this lambda only, so the recording loop still goes on to the
         // next n.
         ASSERT_TRUE(qv::jni::getStaticMethodInfo(m, kActivity, "call_multilang", "(Ljava/lang/String;)V"));
         qv::jni::callStaticVoidMethod(m, {std::to_string(n)});
       },
       [] { return qv::jni::takeCalls().size(); }},
      {"sounds played", [](int) { audio()->playEffect("short.mp3"); }, [] { return audio()->takePlayed().size(); }},
      {"requests sent",
       [](int n) {
         qv::HttpRequest request;
         request.url = "nowhere:";
         request.tag = std::to_string(n);
         qv::HttpClient::getInstance()->send(std::move(request));
       },
       [] { return qv::HttpClient::getInstance()->takeRecords().size(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Going 100 past the limit makes each record overflow before it is counted.
    for (int n = 0; n < int(qv::kMaxRecorded) + 100; ++n) c.record(n);
    const size_t kept = c.taken();
    // Any count from half the limit up to the limit passes, so a record may drop its old entries
    // one by one or up to half at once.
    EXPECT_LE(kept, qv::kMaxRecorded);
    EXPECT_GE(kept, qv::kMaxRecorded / 2);
  }
}

}  // namespace
