/*
 * Accepts loopback connections, collects each request until its headers and body are complete, and
 * answers from a handler or with a default 200 "ok". The constructor opens the port and starts a
 * thread that polls the listener and the clients and hands readable ones to serve(). While it
 * runs, that thread alone touches the client list, whereas the request log is shared with the test
 * and guarded by a mutex. The destructor joins the thread before closing the sockets it polls.
 */
#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for client tests: one thread, one reply per connection, every
// request recorded. The handler picks the reply; a silent reply keeps the connection open unanswered.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qvtest {

class HttpTestServer {
 public:
  struct Received {
    std::string method;
    std::string target;  // path and query, exactly as sent
    std::vector<std::string> headers;
    std::string body;
  };
  struct Reply {
    int status = 200;
    std::string body = "ok";
    bool silent = false;
  };
  using Handler = std::function<Reply(const Received&)>;

  explicit HttpTestServer(Handler handler = {}) : handler_(std::move(handler)) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    // The zeroed address asks for port 0, so the kernel picks a free one and getsockname tells
    // which.
    if (bind(listener_, reinterpret_cast<sockaddr*>(&addr), len) != 0 || listen(listener_, 64) != 0) std::abort();
    getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { run(); });
  }
  ~HttpTestServer() {
    stop_ = true;
    thread_.join();
    for (Client& c : clients_) close(c.fd);
    close(listener_);
  }

  int port() const { return port_; }
  std::string url(const std::string& pathAndQuery) const {
    return "http://127.0.0.1:" + std::to_string(port_) + pathAndQuery;
  }
  std::vector<Received> received() const {
    std::lock_guard lock(mutex_);
    return received_;
  }

  // A port on 127.0.0.1 that nothing listens on, so a connection there is refused.
  static int refusingPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    bind(fd, reinterpret_cast<sockaddr*>(&addr), len);
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
  }

 private:
  struct Client {
    int fd;
    std::string in;
    bool answered = false;  // or deliberately left unanswered
  };

  void run() {
    while (!stop_) {
      std::vector<pollfd> fds{{listener_, POLLIN, 0}};
      // An answered client still listed is a silent one: poll reports its hang-up even with no
      // events asked for, but further input does not wake the loop.
      for (const Client& c : clients_) fds.push_back({c.fd, short(c.answered ? 0 : POLLIN), 0});
      // The timeout bounds how long an idle thread takes to notice stop_, and so how long the
      // destructor waits.
      if (poll(fds.data(), fds.size(), 20) <= 0) continue;
      if (fds[0].revents & POLLIN) clients_.push_back({accept(listener_, nullptr, nullptr), {}});
      // fds[i] belongs to clients_[i - 1]. A client accepted just above lies past the end of fds
      // and waits for the next poll; closed ones are erased after the loop, so the indexes hold.
      for (size_t i = 1; i < fds.size(); ++i)
        if (fds[i].revents & (POLLIN | POLLHUP)) serve(clients_[i - 1]);
      std::erase_if(clients_, [](const Client& c) { return c.fd < 0; });
    }
  }

  void serve(Client& c) {
    char buf[4096];
    ssize_t n = recv(c.fd, buf, sizeof buf, 0);
    if (n <= 0) {
      close(c.fd);
      c.fd = -1;
      return;
    }
    c.in.append(buf, size_t(n));
    size_t end = c.in.find("\r\n\r\n");
    if (end == std::string::npos) return;
    Received r = parseHead(c.in.substr(0, end));
    size_t length = 0;
    // Both names are 15 characters with the colon, and strtoul skips the blank: "Content-Length:
    // 5" gives 5. Without the header the length stays 0 and the body empty.
    for (const std::string& h : r.headers)
      if (h.rfind("Content-Length:", 0) == 0 || h.rfind("content-length:", 0) == 0)
        length = size_t(std::strtoul(h.c_str() + 15, nullptr, 10));
    if (c.in.size() < end + 4 + length) return;
    r.body = c.in.substr(end + 4, length);
    Reply reply = handler_ ? handler_(r) : Reply{};
    {
      // Recorded before the reply is sent, so a client that has its answer finds its request in
      // received(). The handler has already run without the lock and may call received() itself.
      std::lock_guard lock(mutex_);
      received_.push_back(r);
    }
    c.answered = true;
    if (reply.silent) return;
    std::string out = "HTTP/1.1 " + std::to_string(reply.status) +
                      " Test\r\nContent-Length: " + std::to_string(reply.body.size()) +
                      "\r\nConnection: close\r\n\r\n" + reply.body;
    send(c.fd, out.data(), out.size(), MSG_NOSIGNAL);
    close(c.fd);
    c.fd = -1;
  }

  static Received parseHead(const std::string& head) {
    Received r;
    size_t lineEnd = head.find("\r\n");
    std::string first = head.substr(0, lineEnd);
    // For "GET /a?b=1 HTTP/1.1" the blanks are at 3 and 10, so the target is the 6 characters from
    // 4, "/a?b=1".
    size_t a = first.find(' '), b = first.rfind(' ');
    r.method = first.substr(0, a);
    r.target = first.substr(a + 1, b - a - 1);
    while (lineEnd != std::string::npos) {
      size_t next = head.find("\r\n", lineEnd + 2);
      r.headers.push_back(head.substr(lineEnd + 2, next == std::string::npos ? std::string::npos : next - lineEnd - 2));
      lineEnd = next;
    }
    return r;
  }

  Handler handler_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::vector<Client> clients_;
  mutable std::mutex mutex_;
  std::vector<Received> received_;
  std::thread thread_;
};

}  // namespace qvtest
