#pragma once

#include <string>

#include "engine/core/engine.h"

namespace engine {

// The text the player can paste elsewhere: in a windowed run the desktop's clipboard (the front
// end installs SystemClipboard), headless and in tests a stand-in that keeps the text in memory,
// so a headless run copies exactly as a windowed one and a test reads what was copied.
class Clipboard : public EngineSystem {
 public:
  // Replaces the clipboard's text; false (with a logged reason) when the desktop refuses it.
  virtual bool Put(const std::string& text) = 0;
  // The clipboard's text; empty when it holds none.
  virtual std::string Text() const = 0;

  // The running engine's clipboard. With none installed (headless runs, tests) a kept one is
  // installed on first use.
  static Clipboard& Get();

  void OnStage(FrameStage) override {}
};

// A clipboard of its own in memory.
class KeptClipboard final : public Clipboard {
 public:
  bool Put(const std::string& text) override {
    text_ = text;
    return true;
  }
  std::string Text() const override { return text_; }

 private:
  std::string text_;
};

// Adds a kept clipboard to `engine`; it serves Clipboard::Get unless one came before it.
KeptClipboard& InstallKeptClipboard(Engine& engine);

}  // namespace engine
