#include "engine/services/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <regex>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>

#include "engine/base/BoundedRecord.h"
#include "engine/base/Log.h"
#include "engine/base/MainThread.h"

namespace qv {
namespace {

constexpr int kMaxConnections = 8;

struct Transfer {
  HttpRequest request;
  double connectTimeout = 0, totalTimeout = 0;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::vector<char> body;
  size_t bodySize = 0;
  char error[CURL_ERROR_SIZE] = {};
  CURLcode result = CURLE_OK;

  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
  }
};

// Keeps the first kMaxKeptBody bytes and counts the rest: a body of any size costs bounded memory.
size_t collectBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  const size_t kept = std::min(n, kMaxKeptBody - std::min(kMaxKeptBody, t->body.size()));
  t->body.insert(t->body.end(), data, data + kept);
  t->bodySize += n;
  return n;
}

// Configures the easy handle; anything but CURLE_OK means libcurl refused the request.
CURLcode configure(Transfer& t) {
  t.easy = curl_easy_init();
  if (!t.easy) return CURLE_FAILED_INIT;
  CURL* e = t.easy;
  const HttpRequest& r = t.request;
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.error);
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, collectBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
  // A resolver still waiting on a host that does not answer is left behind, not waited for, at exit.
  curl_easy_setopt(e, CURLOPT_QUICK_EXIT, 1L);
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, long(t.connectTimeout * 1000));
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, long(t.totalTimeout * 1000));
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  for (const std::string& h : r.headers) t.headers = curl_slist_append(t.headers, h.c_str());
  if (t.headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
  switch (r.method) {
    case HttpMethod::Get:
      break;
    case HttpMethod::Post:
      curl_easy_setopt(e, CURLOPT_POST, 1L);
      break;
    case HttpMethod::Put:
    case HttpMethod::Delete:
      curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, httpMethodName(r.method));
      break;
  }
  if (r.method == HttpMethod::Post || r.method == HttpMethod::Put || !r.body.empty()) {
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data());
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(r.body.size()));
  }
  return curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
}

// libcurl's messages say how long a failure took ("after 0 ms", "after 10001 milliseconds"): wall-clock
// time that would make two runs of one script log differently.
void withoutTimings(char* error) {
  static const std::regex kTiming(" after [0-9]+ (ms|milliseconds)");
  const std::string plain = std::regex_replace(error, kTiming, "");
  std::snprintf(error, CURL_ERROR_SIZE, "%s", plain.c_str());
}

}  // namespace

// The worker owns the transfers while they run; finished ones wait in `done` until the main thread
// takes them, so a request's target is only moved under the lock and released on the main thread.
// A delivery task names its transfer by key, so a task that outlives its worker finds nothing.
struct HttpClient::Worker {
  std::mutex mutex;
  std::condition_variable idle;
  std::vector<std::unique_ptr<Transfer>> incoming;
  std::unordered_map<uint64_t, std::unique_ptr<Transfer>> done;
  std::vector<std::unique_ptr<Transfer>> abandoned;  // cut off by shutdown; released by ~Worker, on its caller
  int inFlight = 0;
  bool stopping = false;
  CURLM* multi = curl_multi_init();
  std::thread thread;

  Worker() {
    // Transfers past this wait their turn before they even resolve, so threads and sockets stay few.
    curl_multi_setopt(multi, CURLMOPT_MAX_TOTAL_CONNECTIONS, long(kMaxConnections));
    thread = std::thread([this] { run(); });
  }
  ~Worker() {
    {
      std::lock_guard lock(mutex);
      stopping = true;
    }
    curl_multi_wakeup(multi);
    thread.join();
    curl_multi_cleanup(multi);
  }

  void add(std::unique_ptr<Transfer> t) {
    {
      std::lock_guard lock(mutex);
      ++inFlight;
      incoming.push_back(std::move(t));
    }
    curl_multi_wakeup(multi);
  }

  void run() {
    std::unordered_map<Transfer*, std::unique_ptr<Transfer>> active;
    for (;;) {
      std::vector<std::unique_ptr<Transfer>> fresh;
      {
        std::lock_guard lock(mutex);
        if (stopping) break;
        fresh.swap(incoming);
      }
      for (auto& t : fresh) {
        Transfer* raw = t.get();
        CURLcode refused = configure(*raw);
        if (refused == CURLE_OK && curl_multi_add_handle(multi, raw->easy) == CURLM_OK)
          active.emplace(raw, std::move(t));
        else
          finish(std::move(t), refused == CURLE_OK ? CURLE_FAILED_INIT : refused);
      }
      int running = 0;
      curl_multi_perform(multi, &running);
      int left = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* raw = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &raw);
        CURLcode result = msg->data.result;
        curl_multi_remove_handle(multi, raw->easy);
        auto it = active.find(raw);
        finish(std::move(it->second), result);
        active.erase(it);
      }
      curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    std::lock_guard lock(mutex);
    for (auto& [raw, t] : active) {
      curl_multi_remove_handle(multi, raw->easy);
      abandoned.push_back(std::move(t));
    }
    for (auto& t : incoming) abandoned.push_back(std::move(t));
    incoming.clear();
  }

  // Parks a finished transfer and posts its delivery; only then does it stop counting as in flight,
  // so whoever waited for idle can rely on the next frame delivering it.
  void finish(std::unique_ptr<Transfer> t, CURLcode result) {
    t->result = result;
    if (result != CURLE_OK && !t->error[0]) std::snprintf(t->error, sizeof t->error, "%s", curl_easy_strerror(result));
    withoutTimings(t->error);
    uint64_t key = nextDeliveryKey.fetch_add(1);
    {
      std::lock_guard lock(mutex);
      done.emplace(key, std::move(t));
    }
    // Delivered in the next frame of whichever director runs then; never touches a director from here.
    postToMainThread([key] { HttpClient::getInstance()->deliver(key); });
    {
      std::lock_guard lock(mutex);
      --inFlight;
    }
    idle.notify_all();
  }

  std::unique_ptr<Transfer> takeDone(uint64_t key) {
    std::lock_guard lock(mutex);
    auto it = done.find(key);
    if (it == done.end()) return nullptr;
    std::unique_ptr<Transfer> t = std::move(it->second);
    done.erase(it);
    return t;
  }

  static inline std::atomic<uint64_t> nextDeliveryKey{1};
};

void HttpClient::deliver(uint64_t key) {
  std::unique_ptr<Transfer> t = worker_ ? worker_->takeDone(key) : nullptr;
  if (!t) return;
  HttpResponse response;
  response.tag = t->request.tag;
  response.url = t->request.url;
  response.succeeded = t->result == CURLE_OK;
  if (t->easy) curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &response.statusCode);
  if (!response.succeeded) response.errorBuffer = t->error;
  response.data = std::move(t->body);
  response.bodySize = t->bodySize;
  if (t->request.onResponse) t->request.onResponse(response);
}

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() { shutdown(); }

void HttpClient::send(HttpRequest request) {
  appendRecord(records_, Record{request.method, request.url, request.tag});
  // Set up at the first request, before any transfer thread: a run that sends nothing (a tour with
  // analytics off) never pays for the TLS libraries' setup, about 2 MB.
  static std::once_flag started;
  std::call_once(started, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  if (!worker_) worker_ = std::make_unique<Worker>();
  auto t = std::make_unique<Transfer>();
  t->request = std::move(request);
  t->connectTimeout = connectTimeout_;
  t->totalTimeout = totalTimeout_;
  worker_->add(std::move(t));
  if (waitForEachTransfer_) waitIdle(connectTimeout_ + totalTimeout_ + 1);
}

int HttpClient::inFlight() const {
  if (!worker_) return 0;
  std::lock_guard lock(worker_->mutex);
  return worker_->inFlight;
}

bool HttpClient::waitIdle(double timeoutSeconds) {
  if (!worker_) return true;
  std::unique_lock lock(worker_->mutex);
  return worker_->idle.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                                [this] { return worker_->inFlight == 0; });
}

void HttpClient::shutdown() {
  if (!worker_) return;
  std::unique_ptr<Worker> worker = std::move(worker_);
  worker.reset();  // joins the thread; what it held is released here, on the calling thread
}

}  // namespace qv
