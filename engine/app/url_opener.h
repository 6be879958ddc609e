#pragma once

#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace engine {

// Hands web addresses to whatever opens them: in a windowed run the desktop's handler (the
// front end installs SystemUrlOpener; the browser or a store application takes over), headless
// and in tests a recorder that opens nothing.
// Opening reports nothing back; the caller goes on whether or not a page opened.
class UrlOpener : public EngineSystem {
 public:
  virtual void Open(const std::string& url) = 0;

  // The running engine's opener. With none installed (headless runs, tests) a recording one
  // is installed on first use.
  static UrlOpener& Get();

  void OnStage(FrameStage) override {}
};

// Keeps every address it is asked to open, in order, and opens none.
class RecordingUrlOpener final : public UrlOpener {
 public:
  void Open(const std::string& url) override { opened_.push_back(url); }
  const std::vector<std::string>& opened() const { return opened_; }

 private:
  std::vector<std::string> opened_;
};

// Adds a recorder to `engine`; it serves UrlOpener::Get unless an opener came before it.
RecordingUrlOpener& InstallRecordingUrlOpener(Engine& engine);

}  // namespace engine
