#pragma once
// The HTTP client. send() returns at once; transfers run on one worker thread (libcurl, up to eight at a
// time, the others queued, none retried) with bounded connect and total timeouts; shutdown() cuts them
// at once, even those still resolving their host. Every response, including a refused connection,
// a timeout or a malformed URL, is delivered on the main thread during a later frame through
// postToMainThread, never inside send(). The request's target stays referenced until its
// response has been delivered (or the client shut down), so a screen may go away meanwhile.
// Called from the main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace qv {

enum class HttpMethod { Get, Post, Put, Delete };
const char* httpMethodName(HttpMethod method);

struct HttpResponse {
  std::string tag;      // the request's tag
  std::string url;      // the request's URL
  long statusCode = 0;  // 0 when no HTTP answer arrived
  // The transfer completed and the server answered (any status); false for refused, timed out or
  // malformed requests, with the reason in errorBuffer.
  bool succeeded = false;
  std::string errorBuffer;
  std::vector<char> data;  // the body's first kMaxKeptBody bytes
  size_t bodySize = 0;     // the body's bytes in all
};

// How much of a response body is kept; the rest is counted and dropped.
inline constexpr size_t kMaxKeptBody = 64 * 1024;

// `text` with every byte but letters, digits and "-._~" percent-encoded, for a URL's query value.
std::string escapeUrlComponent(const std::string& text);

struct HttpRequest {
  HttpMethod method = HttpMethod::Get;
  std::string url;
  std::string tag;
  std::vector<std::string> headers;  // "Name: value" lines
  std::string body;                  // bytes sent with Post and Put
  // Kept referenced until the callback has run.
  RefPtr<Ref> target;
  std::function<void(const HttpResponse&)> onResponse;
};

class HttpClient {
 public:
  static HttpClient* getInstance();

  void send(HttpRequest request);

  // Seconds; apply to requests sent afterwards. Defaults: 10 s to connect, 30 s in all.
  void setTimeouts(double connectSeconds, double totalSeconds);
  double connectTimeout() const { return connectTimeout_; }
  double totalTimeout() const { return totalTimeout_; }

  // When on, send() waits (in real time, bounded by the timeouts) for its transfer, so each response is
  // delivered on the next frame in the order sent: what a reproducible scripted run needs. Off by default.
  void setWaitForEachTransfer(bool on) { waitForEachTransfer_ = on; }

  // Requests sent whose transfer has not finished yet (finished ones wait for the next frame).
  int inFlight() const;
  // Blocks (real time) until nothing is in flight or `timeoutSeconds` pass; true when idle.
  bool waitIdle(double timeoutSeconds);

  // Requests sent since the last take, for the runner's dump.
  struct Record {
    HttpMethod method;
    std::string url;
    std::string tag;
  };
  std::vector<Record> takeRecords();

  // Aborts every transfer (their responses are not delivered) and stops the worker; the next send()
  // starts it again.
  void shutdown();

  ~HttpClient();

 private:
  HttpClient();
  struct Worker;
  // Main thread: hands a finished transfer's response to its callback.
  void deliver(uint64_t key);
  std::unique_ptr<Worker> worker_;
  double connectTimeout_ = 10.0;
  double totalTimeout_ = 30.0;
  bool waitForEachTransfer_ = false;
  std::vector<Record> records_;
};

}  // namespace qv
