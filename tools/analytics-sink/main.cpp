// analytics-sink: a local collector for the analytics-lite package. Run it, then start the game
// with `--settings FILE` where FILE holds {"URL": "http://127.0.0.1:PORT"}: every visit and
// purchase is printed and appended to the JSON-lines file.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "tools/analytics-sink/analytics_sink.h"

namespace {

constexpr const char* kUsage =
    "usage: analytics-sink [--port N] [--out FILE] [--host ADDRESS]\n"
    "  --port N        port to listen on (default 8787)\n"
    "  --out FILE      JSON-lines file the records are appended to (default analytics.jsonl)\n"
    "  --host ADDRESS  address to listen on (default 127.0.0.1)\n"
    "Accepts POST .../stat/uv and .../stat/payment under any prefix path.\n";

}  // namespace

// Exit codes: 0 after help or a normal stop, 1 when listening fails, 2 for bad options.
int main(int argc, char** argv) {
  int port = 8787;
  std::string out = "analytics.jsonl";
  std::string host = "127.0.0.1";
  for (int i = 1; i < argc; ++i) {
    const std::string_view flag = argv[i];
    // A flag given last has no value to take, so it falls through to the final branch and is
    // reported as incomplete.
    const bool hasValue = i + 1 < argc;
    if (flag == "--help" || flag == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (flag == "--port" && hasValue) {
      // atoi gives 0 for text that does not start with a number, so "--port abc" is turned down by
      // the range check after the loop.
      port = std::atoi(argv[++i]);
    } else if (flag == "--out" && hasValue) {
      out = argv[++i];
    } else if (flag == "--host" && hasValue) {
      host = argv[++i];
    } else {
      std::fprintf(stderr, "analytics-sink: unknown or incomplete option %s\n%s", argv[i], kUsage);
      return 2;
    }
  }
  if (port <= 0 || port > 65535) {
    std::fprintf(stderr, "analytics-sink: --port needs a number from 1 to 65535\n");
    return 2;
  }

  httplib::Server server;
  analytics_sink::Sink sink(out, std::cout);
  sink.Mount(server);
  // Binding is separate from listening so that a port already in use is reported before the
  // "listening" line is printed.
  if (!server.bind_to_port(host, port)) {
    std::fprintf(stderr, "analytics-sink: cannot listen on %s:%d\n", host.c_str(), port);
    return 1;
  }
  std::cout << "analytics-sink: listening on http://" << host << ":" << port << ", records go to "
            << out << std::endl;
  // Blocks here serving requests until the server stops; sink and server both live on this stack
  // frame for that whole time.
  return server.listen_after_bind() ? 0 : 1;
}
