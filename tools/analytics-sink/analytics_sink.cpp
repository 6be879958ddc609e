/*
 * Receives posted JSON records over HTTP and, for each accepted one, writes a log line and a file
 * line and raises the count.
 */
#include "tools/analytics-sink/analytics_sink.h"

#include <fstream>

#include <nlohmann/json.hpp>

namespace analytics_sink {

Sink::Sink(std::filesystem::path out, std::ostream& log) : out_(std::move(out)), log_(log) {}

void Sink::Mount(httplib::Server& server) {
  auto receive = [this](const httplib::Request& request, httplib::Response& response) {
    Receive(request, response);
  };
  // The handler captures this, so the Sink must outlive the server's use of it.
  server.Post(R"((/.*)?/stat/(uv|payment))", receive);
}

std::size_t Sink::kept() const {
  std::lock_guard lock(mutex_);
  return kept_;
}

void Sink::Receive(const httplib::Request& request, httplib::Response& response) {
  // Passing false turns parse exceptions off: malformed text yields a discarded value, which fails
  // is_object() and gets the 400.
  const auto record = nlohmann::ordered_json::parse(request.body, nullptr, false);
  if (!record.is_object()) {
    response.status = 400;
    response.set_content("the body is not a JSON object\n", "text/plain");
    return;
  }
  nlohmann::ordered_json line = nlohmann::ordered_json::object();
  line["path"] = request.path;
  line["record"] = record;

  // One lock spans both writes and the count, so records from parallel requests cannot interleave.
  std::lock_guard lock(mutex_);
  log_ << request.path << " " << record.dump() << std::endl;
  std::ofstream(out_, std::ios::app) << line.dump() << "\n";
  ++kept_;
  response.set_content("ok\n", "text/plain");
}

}  // namespace analytics_sink
