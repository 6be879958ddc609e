#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// Log lines go to stderr unless a sink is installed (tests capture them this way).
using LogSink = std::function<void(LogLevel, std::string_view)>;

void SetLogSink(LogSink sink);  // none restores stderr
void Log(LogLevel level, std::string_view message);

inline void LogInfo(std::string_view message) { Log(LogLevel::Info, message); }
inline void LogWarning(std::string_view message) { Log(LogLevel::Warning, message); }
inline void LogError(std::string_view message) { Log(LogLevel::Error, message); }

// Installs a sink for its lifetime and keeps every line it receives.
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
};

}  // namespace engine
