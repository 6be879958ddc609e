#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// Log lines go to stderr unless a sink is installed (tests capture them this way).
using LogSink = std::function<void(LogLevel, std::string_view)>;

// Returns the sink it replaces; none restores stderr.
LogSink SetLogSink(LogSink sink);
void Log(LogLevel level, std::string_view message);
// For a broken precondition the program cannot go on from: writes "fatal: " and the message to
// stderr (whatever sink is installed) and aborts.
[[noreturn]] void FatalError(std::string_view message);

inline void LogInfo(std::string_view message) {
  Log(LogLevel::Info, message);
}
inline void LogWarning(std::string_view message) {
  Log(LogLevel::Warning, message);
}
inline void LogError(std::string_view message) {
  Log(LogLevel::Error, message);
}

// Installs a sink for its lifetime and keeps every line it receives; the sink it replaced comes
// back when it ends, so captures nest.
class ScopedLogCapture {
 public:
  ScopedLogCapture();
  ~ScopedLogCapture();
  ScopedLogCapture(const ScopedLogCapture&) = delete;
  ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

  const std::string& Text() const { return text_; }
  int Count(LogLevel level) const;

 private:
  std::string text_;
  int counts_[3] = {0, 0, 0};
  LogSink previous_;
};

}  // namespace engine
