// Analytics hits, received by a server on 127.0.0.1, and the logging of their responses.
#include <string>
#include <vector>

#include "app/Settings.h"
#include "bridge/GoogleAnalytics.h"
#include "support/GameFixture.h"
#include "support/HttpTestServer.h"

namespace {

using qvtest::GameTest;
using qvtest::HttpTestServer;

// Hits are sent to a local server, their responses are delivered by stepping a frame, and the
// tests read the request, the log and stdout. This is the whole request target for the title
// screen, compared exactly, so a changed, added or reordered parameter fails. The client id is
// "Quavelle" followed by the tracking id, and sr stays 1024x768 although SetUp launches at 1280 by
// 800.
const char* const kTitleHit =
    "/collect?v=1&ul=en-us&t=appview&sr=1024x768&an=Quavelle&a=781458120&tid=UA-00000000-1"
    "&aid=com.vornakit.quavelle&cid=QuavelleUA-00000000-1&_u=.sB&av=1.0.0&_v=ma1b3&cd=QVLE_Main_Screen"
    "&qt=2500&z=185";

class GoogleAnalyticsTest : public qvtest::GameTest {
 protected:
  // The launch gives the director the running scene that sender() attaches to.
  void SetUp() override {
    GameTest::SetUp();
    launch(1280, 800);
  }
  // A sender on the running scene, as a screen adds one.
  static GoogleAnalytics* sender() {
    GoogleAnalytics* analytics = GoogleAnalytics::create();
    director()->getRunningScene()->addChild(analytics);
    return analytics;
  }
  // Waits (real time) for the transfer, then delivers its response in a frame; returns stdout meanwhile.
  static std::string deliver() {
    // The transfer ends outside the frame loop, but its response is handed over inside
    // stepFrame(), so both steps are needed in this order. Capture starts after the wait and so
    // holds just what that frame prints. EXPECT is used because a googletest ASSERT cannot stand
    // in a function that returns a value.
    EXPECT_TRUE(qv::HttpClient::getInstance()->waitIdle(10));
    testing::internal::CaptureStdout();
    director()->stepFrame();
    return testing::internal::GetCapturedStdout();
  }
  // The launch has read the data folder's settings, once for the process: a test's own settings file
  // goes in a folder of its own.
  void useSettings(const std::string& text) {
    // The file is written before the path switches to it, so it is there at the first read. The
    // folder belongs to the fixture and outlives the test body.
    settings_.write(kSettingsFileName, text);
    qv::files::setWritablePath(settings_.path());
  }

 private:
  qvtest::TempDir settings_;
};

// The server's URL has no path here, so the sender has to add /collect itself. "POST test1" is
// just the request's tag: the method that arrives is GET.
TEST_F(GoogleAnalyticsTest, TitleScreenHitCarriesTheQueryInOrder) {
  HttpTestServer server;
  setAnalyticsUrl(server.url(""));
  qv::logcapture::clear();
  sender()->call_google_analytics("QVLE_Main_Screen");
  const std::string out = deliver();
  const std::vector<HttpTestServer::Received> received = server.received();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].method, "GET");
  EXPECT_EQ(received[0].target, kTitleHit);
  EXPECT_EQ(qv::logcapture::peek(),
            (std::vector<std::string>{"POST test1 completed", "response code: 200",
                                      "response code: HTTP Status Code: 200, tag = POST test1", "Success. Thank You"}));
  EXPECT_EQ(out, "Http Test, dump data: ok\n");
  const auto records = qv::HttpClient::getInstance()->takeRecords();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].tag, "POST test1");
}

// A 404 is still a completed transfer: its status is logged and its body printed, but neither the
// thanks nor "response failed" may appear.
TEST_F(GoogleAnalyticsTest, NotFoundIsLoggedWithoutThanksAndTheBodyIsStillDumped) {
  HttpTestServer server([](const HttpTestServer::Received&) { return HttpTestServer::Reply{404, "missing"}; });
  setAnalyticsUrl(server.url("/collect"));  // a URL that already names the endpoint is kept
  sender()->call_google_analytics("QVLE_level_Screen");
  qv::logcapture::clear();
  const std::string out = deliver();
  ASSERT_EQ(server.received().size(), 1u);
  // rfind with position 0 tries only the start of the string, so this is a prefix test. A second
  // /collect added to the URL would fail it.
  EXPECT_EQ(server.received()[0].target.rfind("/collect?v=1&", 0), 0u);
  EXPECT_TRUE(logged("response code: 404"));
  EXPECT_TRUE(logged("response code: HTTP Status Code: 404, tag = POST test1"));
  EXPECT_FALSE(logged("Success. Thank You"));
  EXPECT_FALSE(logged("response failed"));
  EXPECT_EQ(out, "Http Test, dump data: missing\n");
}

// With no HTTP answer at all the code is logged as 0, and there is no body to dump.
TEST_F(GoogleAnalyticsTest, RefusedConnectionOnlyLogs) {
  setAnalyticsUrl("http://127.0.0.1:" + std::to_string(HttpTestServer::refusingPort()));
  sender()->call_google_analytics("QVLE_Spa_View");
  qv::logcapture::clear();
  const std::string out = deliver();
  EXPECT_TRUE(logged("response code: 0"));
  EXPECT_TRUE(logged("response failed"));
  const auto& lines = qv::logcapture::peek();
  // Only the prefix is matched, because the rest is the error text of the failed connection.
  EXPECT_NE(
      std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("error buffer: ", 0) == 0; }),
      lines.end());
  EXPECT_EQ(out, "");
}

TEST_F(GoogleAnalyticsTest, ResponseArrivesAfterTheScreenHasGone) {
  HttpTestServer server;
  setAnalyticsUrl(server.url(""));
  GoogleAnalytics* analytics = sender();
  qv::logcapture::clear();
  analytics->call_google_analytics("QVLE_Hidden_View");
  // The sender leaves the scene while its request may still be under way, so handling the response
  // must not depend on it being there.
  analytics->removeFromParent();
  // A quick transfer is delivered in this frame already, a slow one in the next: either way the sender
  // has gone by then.
  director()->replaceScene(qv::Scene::create());
  director()->stepFrame();
  // The printed text is ignored, since the frame stepped above may already have delivered the
  // response; the log covers both frames.
  deliver();
  EXPECT_TRUE(logged("Success. Thank You"));
}

TEST_F(GoogleAnalyticsTest, TrackingIdAndHostComeFromTheSettingsFile) {
  // An empty host URL lets the one in the settings file count. That one ends in a slash, and the
  // expected result has a single slash before collect.
  setAnalyticsUrl("");
  useSettings("analytics_url = http://127.0.0.1:8123/\nanalytics_tracking_id = UA-555-2\n");
  const std::string url = analyticsHitUrl("QVLE_DressUp_View", 1024, 768);
  EXPECT_EQ(url.rfind("http://127.0.0.1:8123/collect?v=1&ul=en-us&t=appview&sr=1024x768&an=Quavelle&a=781458120"
                      "&tid=UA-555-2&aid=com.vornakit.quavelle&cid=QuavelleUA-555-2&",
                      0),
            0u);
}

TEST_F(GoogleAnalyticsTest, ValuesAreEscapedSoNoneAddsAParameter) {
  // The value runs from the first equals sign to the end of the line, so the tracking id is
  // "X&cd=HACKED", with the ampersand and second equals sign included.
  useSettings("analytics_tracking_id = X&cd=HACKED\n");
  const std::string url = analyticsHitUrl("QVLE Main/Screen?", 1024, 768);
  EXPECT_NE(url.find("&tid=X%26cd%3DHACKED&"), std::string::npos) << url;
  EXPECT_NE(url.find("&cid=QuavelleX%26cd%3DHACKED&"), std::string::npos) << url;
  EXPECT_NE(url.find("&cd=QVLE%20Main%2FScreen%3F&"), std::string::npos) << url;
  size_t parameters = 0;
  for (char c : url) parameters += c == '&';
  // Fifteen parameters, v to z, are joined by 14 ampersands. Unescaped, the tracking id would add
  // one in tid and another in cid, making 16.
  EXPECT_EQ(parameters, 14u);
}

TEST_F(GoogleAnalyticsTest, AHugeBodyIsKeptAndPrintedOnlyInPart) {
  // The body opens with an escape sequence that would clear a terminal. It must come out as the
  // visible text \x1b, and the total printed at the end counts the full body, not the part that
  // was kept.
  const std::string body = "\x1b[2J" + std::string(3 * qv::kMaxKeptBody, 'a');
  HttpTestServer server([&](const HttpTestServer::Received&) { return HttpTestServer::Reply{200, body}; });
  setAnalyticsUrl(server.url(""));
  sender()->call_google_analytics("QVLE_Main_Screen");
  const std::string out = deliver();
  EXPECT_EQ(out.rfind("Http Test, dump data: \\x1b[2Jaaa", 0), 0u) << out.substr(0, 40);
  EXPECT_LT(out.size(), 1200u);
  EXPECT_NE(out.find("... (" + std::to_string(body.size()) + " bytes in all)\n"), std::string::npos);
}

// Six hits are sent without a frame between them: four stay in flight, and the fifth and sixth are
// dropped with one line each.
TEST_F(GoogleAnalyticsTest, HitsBeyondFourInFlightAreDroppedWithALogLine) {
  HttpTestServer server([](const HttpTestServer::Received&) { return HttpTestServer::Reply{200, "", true}; });
  setAnalyticsUrl(server.url(""));
  qv::logcapture::clear();
  GoogleAnalytics* analytics = sender();
  for (int i = 0; i < 6; ++i) analytics->call_google_analytics("QVLE_Main_Screen");
  EXPECT_EQ(qv::HttpClient::getInstance()->inFlight(), 4);
  EXPECT_EQ(logCount("analytics: 4 hits still in flight; hit \"QVLE_Main_Screen\" dropped"), 2);
  // Ends the four open transfers while the server they are connected to still exists.
  qv::HttpClient::getInstance()->shutdown();
}

TEST_F(GoogleAnalyticsTest, SenderIsAnInvisibleTouchLayer) {
  GoogleAnalytics* analytics = GoogleAnalytics::create();
  EXPECT_TRUE(analytics->isTouchEnabled());
  EXPECT_EQ(analytics->getChildrenCount(), 0u);
  EXPECT_EQ(analytics->className(), "GoogleAnalytics");
  // A null response must be tolerated; the test passes here simply by returning.
  analytics->onHttpRequestCompleted(analytics, nullptr);
}

// Hits go where the settings file or the host says; with neither, none is sent, and the launch says so
// in one line.
TEST_F(GameTest, WithNoServiceConfiguredNoHitIsSentAndTheLaunchSaysSoOnce) {
  const std::string unconfigured =
      "analytics: no collection service is configured (analytics_url in the data folder's settings.txt, or "
      "--analytics URL); no hits are sent";
  struct Case {
    const char* what;
    const char* settingsFile;
    const char* hostUrl;
    bool hits;
  };
  // The host's value wins over the file's. "off" sends no hits but still counts as a choice, so
  // the launch does not report a missing service in that case.
  const Case cases[] = {
      {"nothing configured", "", "", false},
      {"the settings file", "analytics_url = http://127.0.0.1:9\n", "", true},
      {"the host", "", "http://127.0.0.1:9", true},
      {"the host switched them off", "analytics_url = http://127.0.0.1:9\n", "off", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const qvtest::TempDir data;
    data.write(kSettingsFileName, c.settingsFile);
    // The order matters: the settings file is in place before the process is reset onto its
    // folder, and the host's URL is set after the reset and before the launch that uses both.
    qvtest::resetGameProcess(data.path());
    setAnalyticsUrl(c.hostUrl);
    launch();
    advance(1);
    tap({538, 203});  // the splash's play button: the title sends its hit
    advance(1);
    ASSERT_EQ(runningLayerClass(), "Main_Screen");
    EXPECT_EQ(screenHits(), c.hits ? std::vector<std::string>{"QVLE_Main_Screen"} : std::vector<std::string>{});
    // A first character of zero means an empty string, so the line is expected once in the first
    // case and not at all in the other three.
    EXPECT_EQ(logCount(unconfigured), c.settingsFile[0] || c.hostUrl[0] ? 0 : 1);
    // Moves the game back to the fixture's folder before this case's temporary one goes out of
    // scope.
    qvtest::resetGameProcess(dataDir().path());
  }
}

}  // namespace
