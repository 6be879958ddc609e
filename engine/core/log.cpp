/*
 * Sends each log line to the installed sink, or to stderr with its level in front when none is
 * set. ScopedLogCapture swaps its own sink in and puts the earlier one back, so nested captures
 * must end in reverse order.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace engine {
namespace {

// Built on first use, so code that logs during static initialization finds it ready.
LogSink& Sink() {
  static LogSink sink;
  return sink;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "log";
}

}  // namespace

LogSink SetLogSink(LogSink sink) {
  return std::exchange(Sink(), std::move(sink));
}

void Log(LogLevel level, std::string_view message) {
  if (Sink()) {
    Sink()(level, message);
    return;
  }
  // The length is passed because a string_view need not end in a zero.
  std::fprintf(stderr, "%s: %.*s\n", Prefix(level), static_cast<int>(message.size()),
               message.data());
}

void FatalError(std::string_view message) {
  std::fprintf(stderr, "fatal: %.*s\n", static_cast<int>(message.size()), message.data());
  std::abort();
}

ScopedLogCapture::ScopedLogCapture() {
  previous_ = SetLogSink([this](LogLevel level, std::string_view message) {
    ++counts_[static_cast<int>(level)];
    text_.append(message);
    text_.push_back('\n');
  });
}

ScopedLogCapture::~ScopedLogCapture() {
  SetLogSink(std::move(previous_));
}

int ScopedLogCapture::Count(LogLevel level) const {
  return counts_[static_cast<int>(level)];
}

}  // namespace engine
