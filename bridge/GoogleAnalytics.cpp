/*
 * Sends one screen view as an HTTP GET and logs what comes back. call_google_analytics gives up
 * early when analytics is off or too many hits are pending; otherwise analyticsHitUrl turns the
 * settings, screen name and window size into a URL, and the request goes to the shared HttpClient.
 * The response comes back later through onHttpRequestCompleted, which logs the status and prints
 * the start of the body.
 */
#include "bridge/GoogleAnalytics.h"

#include <algorithm>
#include <cstdio>

#include "app/Settings.h"

namespace {

constexpr const char* kAppName = "Quavelle";
constexpr const char* kAppId = "com.vornakit.quavelle";
constexpr const char* kAppVersion = "1.0.0";
constexpr const char* kRequestTag = "POST test1";
constexpr int kMaxHitsInFlight = 4;
constexpr size_t kMaxPrintedBody = 1024;

// The key goes into the URL as it stands and only the value is escaped, so a key must already be
// URL-safe.
struct HitParameter {
  const char* key;
  std::string value;
};

// Hits go to "/collect" on the configured service; a configured URL that already names it is kept.
std::string collectEndpoint(std::string url) {
  while (!url.empty() && url.back() == '/') url.pop_back();
  const std::string path = "/collect";
  // The size test comes first because the subtraction would wrap around on a URL shorter than the
  // path. With trailing slashes already gone, "host/" becomes "host/collect", and "host/collect/"
  // ends as "host/collect".
  if (url.size() < path.size() || url.compare(url.size() - path.size(), path.size(), path) != 0) url += path;
  return url;
}

}  // namespace

std::string analyticsHitUrl(const char* screenName, int width, int height) {
  const AnalyticsSettings settings = analyticsSettings();
  // The service reads the parameters in this order; values are escaped, so none can add a parameter.
  const HitParameter parameters[] = {
      {"v", "1"},
      {"ul", "en-us"},
      {"t", "appview"},
      {"sr", std::to_string(width) + "x" + std::to_string(height)},
      {"an", kAppName},
      {"a", "781458120"},
      {"tid", settings.trackingId},
      {"aid", kAppId},
      {"cid", kAppName + settings.trackingId},
      {"_u", ".sB"},
      {"av", kAppVersion},
      {"_v", "ma1b3"},
      {"cd", screenName},
      {"qt", "2500"},
      {"z", "185"},
  };
  std::string url = collectEndpoint(settings.collectionUrl);
  char separator = '?';
  for (const HitParameter& p : parameters) {
    url += separator;
    url += p.key;
    url += '=';
    url += qv::escapeUrlComponent(p.value);
    // Only the first pair follows '?', so the query starts "?v=1&ul=en-us".
    separator = '&';
  }
  return url;
}

void GoogleAnalytics::call_google_analytics(const char* screenName) {
  if (analyticsOff()) return;
  // A service that never answers must not gather hits, and their threads, without end.
  if (const int inFlight = qv::HttpClient::getInstance()->inFlight(); inFlight >= kMaxHitsInFlight) {
    qv::log("analytics: %d hits still in flight; hit \"%s\" dropped", inFlight, screenName);
    return;
  }
  const qv::Size win = qv::Director::getInstance()->getWinSize();
  qv::HttpRequest request;
  request.method = qv::HttpMethod::Get;
  request.url = analyticsHitUrl(screenName, int(win.width), int(win.height));
  request.tag = kRequestTag;
  request.target = this;
  // The callback holds a bare pointer to this layer, so the layer must live until the response is
  // delivered.
  request.onResponse = [this](const qv::HttpResponse& response) { onHttpRequestCompleted(this, &response); };
  qv::HttpClient::getInstance()->send(std::move(request));
}

void GoogleAnalytics::onHttpRequestCompleted(qv::Node* /*sender*/, const qv::HttpResponse* response) {
  if (!response) return;
  const char* tag = response->tag.c_str();
  if (!response->tag.empty()) qv::log("%s completed", tag);
  const int status = int(response->statusCode);
  qv::log("response code: %d", status);
  const std::string line = "HTTP Status Code: " + std::to_string(status) + ", tag = " + response->tag;
  qv::log("response code: %s", line.c_str());
  if (status == 200) qv::log("Success. Thank You");
  // The status is logged before this test, so a failed request still leaves its code in the log;
  // its body is not printed.
  if (!response->succeeded) {
    qv::log("response failed");
    qv::log("error buffer: %s", response->errorBuffer.c_str());
    return;
  }
  std::fputs("Http Test, dump data: ", stdout);
  const size_t shown = std::min(response->data.size(), kMaxPrintedBody);
  // Control bytes are written as \xNN, so a body cannot drive the terminal it lands on.
  for (size_t i = 0; i < shown; ++i) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed and would be
    // taken for control bytes.
    const auto c = static_cast<unsigned char>(response->data[i]);
    if (c < 0x20 || c == 0x7f)
      std::printf("\\x%02x", c);
    else
      std::fputc(c, stdout);
  }
  // A 3000-byte body prints its first 1024 bytes and then this note with the full size.
  if (shown < response->bodySize) std::printf("... (%zu bytes in all)", response->bodySize);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}
