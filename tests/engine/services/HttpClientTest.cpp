/*
 * Sends real HTTP requests, mostly to a small local server, and checks what reaches the server and
 * what comes back to the callback. Transfers run in real time while callbacks wait for a frame, so
 * a test usually sends, blocks in waitIdle() and then calls advance() to have the responses
 * delivered. The client is a single shared instance, so timeouts changed by one test are put back
 * in TearDown(). The resolver test is apart from this: it runs a separate process and reads the
 * report left behind.
 */
#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/services/HttpClient.h"
#include "engine/services/ServicesDump.h"
#include "support/HttpTestServer.h"
#include "tests/engine/services/ServicesFixture.h"

namespace {

using qv::HttpClient;
using qv::HttpMethod;
using qv::HttpRequest;
using qv::HttpResponse;
using qvtest::HttpTestServer;

// Real time, bounded: only as long as the transfers take.
constexpr double kSettleSeconds = 10;

class HttpClientTest : public qvtest::ServicesTest {
 protected:
  // The order matters. Callbacks from get() write to this fixture's `responses`, so outstanding
  // transfers must finish and be delivered while it still exists, and the frame that delivers them
  // needs the base fixture, which is torn down last. The timeouts are reset because the client
  // outlives the test.
  void TearDown() override {
    http()->waitIdle(kSettleSeconds);
    advance(1.0 / 60);  // deliver what is left before the director goes
    http()->setTimeouts(10, 30);
    qvtest::ServicesTest::TearDown();
  }
  static HttpClient* http() { return HttpClient::getInstance(); }

  // Sends a GET and keeps its response (and the frame and thread it arrived on) in `responses`.
  struct Delivery {
    // A copy, because the callback is only lent a reference and the tests look at the response
    // after it has returned.
    HttpResponse response;
    uint64_t frame;
    std::thread::id thread;
  };
  // The callback captures `this`, so it must run before the fixture is destroyed; TearDown() waits
  // for that.
  void get(const std::string& url, const std::string& tag) {
    HttpRequest r;
    r.url = url;
    r.tag = tag;
    r.onResponse = [this](const HttpResponse& response) {
      responses.push_back({response, director()->getTotalFrames(), std::this_thread::get_id()});
    };
    http()->send(std::move(r));
  }
  // Waits for the transfers, then runs one frame to deliver them.
  void settle() {
    // A failed ASSERT leaves only this helper, not the test, so callers assert the number of
    // responses before they index or loop over them.
    ASSERT_TRUE(http()->waitIdle(kSettleSeconds));
    advance(1.0 / 60);
  }

  // In order of delivery, which need not be the order of sending when transfers run side by side.
  std::vector<Delivery> responses;
};

TEST_F(HttpClientTest, ExactUrlArrivesAndTheResponseComesOnTheMainThreadInALaterFrame) {
  HttpTestServer server;
  // Dots, underscores, dashes and a leading-underscore key must reach the server unchanged,
  // neither escaped nor reordered.
  const std::string query =
      "/collect?v=1&ul=en-us&t=appview&sr=1024x768&an=Quavelle&cid=QuavelleUA-1-1&_u=.sB&cd=QVLE_Main_Screen";
  // Taken before sending, so the later comparison proves that at least one frame passed before
  // delivery.
  uint64_t sentAt = director()->getTotalFrames();
  get(server.url(query), "POST test1");
  EXPECT_TRUE(responses.empty());  // never inside send()
  ASSERT_TRUE(http()->waitIdle(kSettleSeconds));
  EXPECT_TRUE(responses.empty());  // nor before a frame runs
  advance(1.0 / 60);

  ASSERT_EQ(server.received().size(), 1u);
  EXPECT_EQ(server.received()[0].method, "GET");
  EXPECT_EQ(server.received()[0].target, query);
  ASSERT_EQ(responses.size(), 1u);
  const HttpResponse& r = responses[0].response;
  EXPECT_EQ(responses[0].thread, std::this_thread::get_id());
  EXPECT_GT(responses[0].frame, sentAt);
  // The tag is free text handed back as given; it says POST although the request was a GET.
  EXPECT_EQ(r.tag, "POST test1");
  EXPECT_EQ(r.statusCode, 200);
  EXPECT_TRUE(r.succeeded);
  EXPECT_EQ(r.errorBuffer, "");
  EXPECT_EQ(std::string(r.data.begin(), r.data.end()), "ok");
}

TEST_F(HttpClientTest, NotFoundAndRefusedReachTheCallback) {
  HttpTestServer server([](const HttpTestServer::Received&) { return HttpTestServer::Reply{404, "no such page"}; });
  get(server.url("/missing"), "404");
  get("http://127.0.0.1:" + std::to_string(HttpTestServer::refusingPort()) + "/collect", "refused");
  settle();

  ASSERT_EQ(responses.size(), 2u);
  // The two transfers may finish in either order, so each response is recognised by its tag.
  for (const Delivery& d : responses) {
    const HttpResponse& r = d.response;
    SCOPED_TRACE(r.tag);
    if (r.tag == "404") {
      EXPECT_EQ(r.statusCode, 404);
      EXPECT_TRUE(r.succeeded);  // the transfer worked; the page is missing
      EXPECT_EQ(std::string(r.data.begin(), r.data.end()), "no such page");
    } else {
      EXPECT_EQ(r.statusCode, 0);
      EXPECT_FALSE(r.succeeded);
      // The first letter is left out so that both "Connect" and "connect" match.
      EXPECT_NE(r.errorBuffer.find("onnect"), std::string::npos) << r.errorBuffer;
      EXPECT_EQ(r.errorBuffer.find(" after "), std::string::npos) << "no timings: " << r.errorBuffer;
      EXPECT_TRUE(r.data.empty());
    }
  }
}

TEST_F(HttpClientTest, ServerThatNeverAnswersIsGivenUpAtTheTimeout) {
  HttpTestServer server([](const HttpTestServer::Received&) { return HttpTestServer::Reply{200, "", true}; });
  // Both limits are far below the ten seconds settle() allows, so it is the client's timeout that
  // ends the transfer and not the wait that gives up.
  http()->setTimeouts(1.0, 0.3);
  get(server.url("/silent"), "silent");
  EXPECT_EQ(http()->inFlight(), 1);
  settle();
  EXPECT_EQ(http()->inFlight(), 0);
  ASSERT_EQ(responses.size(), 1u);
  EXPECT_FALSE(responses[0].response.succeeded);
  EXPECT_NE(responses[0].response.errorBuffer.find("timed out"), std::string::npos)
      << responses[0].response.errorBuffer;
}

TEST_F(HttpClientTest, WaitingForEachTransferDeliversInSendOrderOnTheNextFrame) {
  // Left to run side by side, the refused request would finish long before the silent one.
  HttpTestServer server([](const HttpTestServer::Received&) { return HttpTestServer::Reply{200, "", true}; });
  http()->setTimeouts(1.0, 0.3);
  // On only around the two sends. With it each send() returns after its own transfer has ended, so
  // the silent request runs into its timeout before the refused one starts.
  http()->setWaitForEachTransfer(true);
  const uint64_t sentAt = director()->getTotalFrames();
  get(server.url("/silent"), "silent");
  get("http://127.0.0.1:" + std::to_string(HttpTestServer::refusingPort()) + "/collect", "refused");
  http()->setWaitForEachTransfer(false);
  // There is no waitIdle() before this check: a count of zero shows that the sends themselves did
  // the waiting.
  EXPECT_EQ(http()->inFlight(), 0);
  // Waiting inside send() must not turn into delivering inside it.
  EXPECT_TRUE(responses.empty());
  advance(1.0 / 60);
  ASSERT_EQ(responses.size(), 2u);
  EXPECT_EQ(responses[0].response.tag, "silent");
  EXPECT_EQ(responses[1].response.tag, "refused");
  for (const Delivery& d : responses) {
    // Both responses arrive in the very next frame, not one frame each.
    EXPECT_EQ(d.frame, sentAt + 1) << d.response.tag;
    EXPECT_EQ(d.response.errorBuffer.find(" after "), std::string::npos) << "no timings: " << d.response.errorBuffer;
  }
}

// Sets a flag owned by the test when it is deleted, so the test can tell without touching a
// pointer that may no longer be valid.
struct Tracked : qv::Ref {
  explicit Tracked(bool& gone) : gone_(gone) {}
  ~Tracked() override { gone_ = true; }
  bool& gone_;
};

TEST_F(HttpClientTest, TargetStaysAliveUntilItsResponseIsDelivered) {
  HttpTestServer server;
  bool gone = false, called = false;
  auto* target = new Tracked(gone);
  HttpRequest r;
  r.url = server.url("/collect");
  r.target = target;
  // Becomes true only if the callback ran and the target was still alive at that moment.
  r.onResponse = [&](const HttpResponse&) { called = !gone; };
  http()->send(std::move(r));
  target->release();  // the screen lets go at once
  ASSERT_TRUE(http()->waitIdle(kSettleSeconds));
  // The test's own reference is gone and the transfer is over, yet no frame has run, so the client
  // must still be holding the target.
  EXPECT_FALSE(gone);
  advance(1.0 / 60);
  EXPECT_TRUE(called);
  // The client lets go in the same frame that delivers the response; a reference kept longer would
  // leave this false.
  EXPECT_TRUE(gone);
}

TEST_F(HttpClientTest, ManyRequestsInFlightWithMethodsHeadersAndBodies) {
  // Echoes the method and body.
  HttpTestServer server(
      [](const HttpTestServer::Received& r) { return HttpTestServer::Reply{200, r.method + " " + r.body}; });
  constexpr int kGets = 8;
  for (int i = 0; i < kGets; ++i) get(server.url("/get?n=" + std::to_string(i)), "get " + std::to_string(i));
  HttpRequest post;
  post.method = HttpMethod::Post;
  post.url = server.url("/post");
  post.tag = "post";
  post.headers = {"X-Quavelle: yes"};
  post.body = "a=1&b=2";
  post.onResponse = [this](const HttpResponse& response) {
    responses.push_back({response, director()->getTotalFrames(), std::this_thread::get_id()});
  };
  http()->send(std::move(post));
  settle();

  ASSERT_EQ(responses.size(), size_t(kGets + 1));
  for (const Delivery& d : responses) EXPECT_TRUE(d.response.succeeded) << d.response.tag;
  // Kept in a variable so that begin() and end() below belong to the same container. The post is
  // looked up by target because requests in flight together can reach the server in any order.
  auto received = server.received();
  auto posted = std::find_if(received.begin(), received.end(), [](const auto& r) { return r.target == "/post"; });
  ASSERT_NE(posted, received.end());
  EXPECT_EQ(posted->method, "POST");
  EXPECT_EQ(posted->body, "a=1&b=2");
  EXPECT_NE(std::find(posted->headers.begin(), posted->headers.end(), "X-Quavelle: yes"), posted->headers.end());

  nlohmann::json dump = qv::services::dumpHttp();
  ASSERT_EQ(dump.size(), size_t(kGets + 1));
  // Unlike arrivals, the dump follows the order of sending: index 0 is the first GET and index 8,
  // after the eight GETs, is the POST.
  EXPECT_EQ(dump[0], nlohmann::json({{"method", "GET"}, {"url", server.url("/get?n=0")}, {"tag", "get 0"}}));
  EXPECT_EQ(dump[kGets], nlohmann::json({{"method", "POST"}, {"url", server.url("/post")}, {"tag", "post"}}));
  // Reading the dump clears it.
  EXPECT_EQ(qv::services::dumpHttp(), nlohmann::json::array());
}

// A plain test without the fixture, since the client under test lives and exits in the child
// process.
TEST(HttpClientExitTest, ShutdownCutsATransferThatIsStillResolvingItsHost) {
  qvtest::TempDir dir;
  const std::string report = dir / "resolver.txt";
  // The shell sets the variables for the probe alone. LD_PRELOAD puts the slow resolver in front
  // of the system's, and the report path tells it where to write its counts. The QV_ names must be
  // string literals to join with their neighbours.
  const std::string command =
      "ASAN_OPTIONS=verify_asan_link_order=0 LD_PRELOAD=" QV_SLOW_RESOLVER " QVTEST_RESOLVER_REPORT=" + report +
      " " QV_HTTP_EXIT_PROBE " http://hits.unresolvable.test/collect";
  ASSERT_EQ(std::system(command.c_str()), 0);
  // Starting from -1 makes an empty or missing report fail, as both numbers must come out as 1.
  int waiting = -1, most = -1;
  std::istringstream(qvtest::readFile(report)) >> waiting >> most;
  EXPECT_EQ(most, 1) << "the request reached the resolver";
  EXPECT_EQ(waiting, 1) << "the process ended without waiting for the resolver";
}

TEST_F(HttpClientTest, MalformedUrlIsReportedThroughTheCallbackToo) {
  get("not a url at all", "bad");
  get("file:///etc/passwd", "not http");
  // Even a URL that can be turned down at once is not reported from inside send(); the failure
  // waits for a frame like any other response.
  EXPECT_TRUE(responses.empty());
  settle();
  ASSERT_EQ(responses.size(), 2u);
  // A file URL must fail as well, rather than be read from disk and returned as a success.
  for (const Delivery& d : responses) {
    EXPECT_FALSE(d.response.succeeded) << d.response.tag;
    EXPECT_FALSE(d.response.errorBuffer.empty()) << d.response.tag;
  }
}

}  // namespace
