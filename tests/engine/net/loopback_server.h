#pragma once

// Servers on 127.0.0.1 for tests of the HTTP client and of what is posted through it.

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine::test {

struct ReceivedRequest {
  std::string method;
  std::string path;
  std::string body;
  httplib::Headers headers;

  // Every value sent under `name` (header names compare without case), in order.
  std::vector<std::string> HeaderValues(const std::string& name) const {
    std::vector<std::string> values;
    const auto [first, last] = headers.equal_range(name);
    for (auto it = first; it != last; ++it)
      values.push_back(it->second);
    return values;
  }
};

// A real HTTP server on its own thread that records every request and answers with `answer`
// (by default 200 "ok"). It closes each connection after one request, so stopping it never
// waits on an idle keep-alive connection. `server` may be a TLS server.
class LoopbackServer {
 public:
  using Answer = std::function<void(const httplib::Request&, httplib::Response&)>;

  explicit LoopbackServer(Answer answer = nullptr,
                          std::unique_ptr<httplib::Server> server = nullptr)
      : answer_(std::move(answer)),
        server_(server ? std::move(server) : std::make_unique<httplib::Server>()),
        scheme_(dynamic_cast<httplib::SSLServer*>(server_.get()) ? "https" : "http") {
    auto record = [this](const httplib::Request& request, httplib::Response& response) {
      {
        std::lock_guard lock(mutex_);
        received_.push_back({request.method, request.path, request.body, request.headers});
      }
      if (answer_) {
        answer_(request, response);
      } else {
        response.set_content("ok", "text/plain");
      }
    };
    server_->Post(".*", record);
    server_->Get(".*", record);
    server_->set_keep_alive_max_count(1);
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // stop() only reaches a server that is already listening.
    while (port_ > 0 && !server_->is_running())
      std::this_thread::yield();
  }
  ~LoopbackServer() {
    server_->stop();
    thread_.join();
  }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  std::string url() const { return scheme_ + "://127.0.0.1:" + std::to_string(port_); }
  std::vector<ReceivedRequest> received() const {
    std::lock_guard lock(mutex_);
    return received_;
  }
  std::size_t count() const {
    std::lock_guard lock(mutex_);
    return received_.size();
  }

 private:
  Answer answer_;
  std::unique_ptr<httplib::Server> server_;
  std::string scheme_;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::vector<ReceivedRequest> received_;
};

// A listening socket on 127.0.0.1 driven from the test's own thread: it accepts a connection
// when asked and then either stays silent or hangs up, never answering.
class SilentListener {
 public:
  SilentListener() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 8);
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  ~SilentListener() {
    for (int connection : accepted_)
      ::close(connection);
    ::close(listener_);
  }
  SilentListener(const SilentListener&) = delete;
  SilentListener& operator=(const SilentListener&) = delete;

  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

  // Waits up to `milliseconds` for a client to connect; true once one was accepted.
  bool Accept(int milliseconds) {
    pollfd waiting{listener_, POLLIN, 0};
    if (::poll(&waiting, 1, milliseconds) != 1) return false;
    const int connection = ::accept(listener_, nullptr, nullptr);
    if (connection < 0) return false;
    accepted_.push_back(connection);
    return true;
  }
  std::size_t acceptedCount() const { return accepted_.size(); }
  void HangUpAll() {
    for (int connection : accepted_)
      ::close(connection);
    accepted_.clear();
  }

 private:
  int listener_ = -1;
  int port_ = 0;
  std::vector<int> accepted_;
};

}  // namespace engine::test
