#pragma once

#include <httplib.h>

#include <filesystem>
#include <mutex>
#include <ostream>
#include <string>

namespace analytics_sink {

// Collects the records the analytics-lite package posts. It accepts POSTs whose path ends in
// "/stat/uv" or "/stat/payment", under any prefix (point the game's "URL" at
// http://127.0.0.1:PORT or at http://127.0.0.1:PORT/any/prefix). Each body that is a JSON
// object is printed as "<path> <body>" to `log` and appended to `out` as one line
// {"path": ..., "record": {...}}, members in the order they were sent; the answer is 200.
// Another body gets 400 and is not kept; other paths get 404. Safe for the server's threads.
class Sink {
 public:
  Sink(std::filesystem::path out, std::ostream& log);

  void Mount(httplib::Server& server);
  std::size_t kept() const;

 private:
  void Receive(const httplib::Request& request, httplib::Response& response);

  std::filesystem::path out_;
  std::ostream& log_;
  mutable std::mutex mutex_;
  std::size_t kept_ = 0;
};

}  // namespace analytics_sink
