// Sends one request to a host that the preloaded resolver keeps waiting, then ends the client as a
// process ends, for a test that looks at what was left waiting.
#include <chrono>
#include <thread>

#include "engine/services/HttpClient.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  qv::HttpRequest request;
  request.url = argv[1];
  qv::HttpClient::getInstance()->send(std::move(request));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the lookup has begun
  qv::HttpClient::getInstance()->shutdown();
  return 0;
}
