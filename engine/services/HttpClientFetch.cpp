// The HTTP client of HttpClient.h in a browser: the page's own fetch carries the transfers, which the
// browser runs beside the page, so no worker thread is needed. Callbacks arrive on the main thread
// between frames; each response is still handed to the game through postToMainThread, so it reaches the
// callback during a later frame, never inside send(). A browser cannot be waited for inside a frame:
// waitIdle() only reports whether anything is in flight.
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/base/BoundedRecord.h"
#include "engine/base/MainThread.h"
#include "engine/services/HttpClient.h"

namespace qv {
namespace {

struct Transfer {
  HttpRequest request;
  std::vector<std::string> headerFields;  // name, value, name, value...
  std::vector<const char*> headerPointers;
  emscripten_fetch_t* fetch = nullptr;  // while in flight
  bool finished = false;
  HttpResponse response;
};

}  // namespace

// Transfers by key: those in flight hold their fetch; finished ones wait for their delivery.
struct HttpClient::Worker {
  std::unordered_map<uint64_t, std::unique_ptr<Transfer>> transfers;
  int inFlight = 0;
  uint64_t nextKey = 1;

  ~Worker() {
    for (auto& [key, t] : transfers)
      if (t->fetch) emscripten_fetch_close(t->fetch);  // aborts it; no callback follows
  }

  static void finished(emscripten_fetch_t* fetch, bool answered) {
    const auto key = uint64_t(uintptr_t(fetch->userData));
    HttpClient* client = HttpClient::getInstance();
    Worker* worker = client->worker_.get();
    auto it = worker ? worker->transfers.find(key) : decltype(worker->transfers)::iterator{};
    if (!worker || it == worker->transfers.end()) {
      emscripten_fetch_close(fetch);
      return;
    }
    Transfer& t = *it->second;
    HttpResponse& r = t.response;
    r.tag = t.request.tag;
    r.url = t.request.url;
    r.statusCode = fetch->status;
    // A status of 0 is no answer at all: refused, timed out, or stopped by the browser's rules.
    r.succeeded = answered || fetch->status != 0;
    if (!r.succeeded) r.errorBuffer = fetch->statusText[0] ? fetch->statusText : "no answer from the server";
    r.bodySize = size_t(fetch->numBytes);
    r.data.assign(fetch->data, fetch->data + std::min(r.bodySize, kMaxKeptBody));
    t.fetch = nullptr;
    t.finished = true;
    emscripten_fetch_close(fetch);
    --worker->inFlight;
    postToMainThread([key] { HttpClient::getInstance()->deliver(key); });
  }
};

void HttpClient::deliver(uint64_t key) {
  if (!worker_) return;
  auto it = worker_->transfers.find(key);
  if (it == worker_->transfers.end() || !it->second->finished) return;
  std::unique_ptr<Transfer> t = std::move(it->second);
  worker_->transfers.erase(it);
  if (t->request.onResponse) t->request.onResponse(t->response);
}

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() { shutdown(); }

void HttpClient::send(HttpRequest request) {
  appendRecord(records_, Record{request.method, request.url, request.tag});
  if (!worker_) worker_ = std::make_unique<Worker>();
  const uint64_t key = worker_->nextKey++;
  auto owned = std::make_unique<Transfer>();
  Transfer& t = *owned;
  t.request = std::move(request);
  for (const std::string& line : t.request.headers) {
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    const size_t value = line.find_first_not_of(' ', colon + 1);
    t.headerFields.push_back(line.substr(0, colon));
    t.headerFields.push_back(value == std::string::npos ? "" : line.substr(value));
  }
  for (const std::string& field : t.headerFields) t.headerPointers.push_back(field.c_str());
  t.headerPointers.push_back(nullptr);

  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::snprintf(attr.requestMethod, sizeof attr.requestMethod, "%s", httpMethodName(t.request.method));
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.timeoutMSecs = unsigned(totalTimeout_ * 1000);
  attr.requestHeaders = t.headerPointers.data();
  if (!t.request.body.empty()) {
    attr.requestData = t.request.body.data();
    attr.requestDataSize = t.request.body.size();
  }
  attr.userData = reinterpret_cast<void*>(uintptr_t(key));
  attr.onsuccess = [](emscripten_fetch_t* f) { Worker::finished(f, true); };
  attr.onerror = [](emscripten_fetch_t* f) { Worker::finished(f, false); };
  worker_->transfers.emplace(key, std::move(owned));
  ++worker_->inFlight;
  emscripten_fetch_t* fetch = emscripten_fetch(&attr, t.request.url.c_str());
  if (!t.finished) t.fetch = fetch;  // a request the browser refuses at once has finished already
}

int HttpClient::inFlight() const { return worker_ ? worker_->inFlight : 0; }

bool HttpClient::waitIdle(double) { return inFlight() == 0; }

void HttpClient::shutdown() { worker_.reset(); }

}  // namespace qv
