// What the HTTP client of HttpClient.h is whatever carries its transfers (libcurl natively, the browser's
// fetch in a page): method names, URL escaping, the shared instance, timeouts and the request record.
#include <utility>

#include "engine/services/HttpClient.h"

namespace qv {

const char* httpMethodName(HttpMethod method) {
  switch (method) {
    case HttpMethod::Get:
      return "GET";
    case HttpMethod::Post:
      return "POST";
    case HttpMethod::Put:
      return "PUT";
    case HttpMethod::Delete:
      return "DELETE";
  }
  return "GET";
}

std::string escapeUrlComponent(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                            c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

HttpClient* HttpClient::getInstance() {
  static HttpClient client;
  return &client;
}

void HttpClient::setTimeouts(double connectSeconds, double totalSeconds) {
  connectTimeout_ = connectSeconds;
  totalTimeout_ = totalSeconds;
}

std::vector<HttpClient::Record> HttpClient::takeRecords() { return std::exchange(records_, {}); }

}  // namespace qv
