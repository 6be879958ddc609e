#pragma once

#include <string>

#include "engine/app/clipboard.h"

namespace engine {

// The desktop's clipboard, through SDL (which needs its video started: a window is open).
class SystemClipboard final : public Clipboard {
 public:
  bool Put(const std::string& text) override;
  std::string Text() const override;
};

// Adds the desktop's clipboard to `engine`; it serves Clipboard::Get unless one came before it.
SystemClipboard& InstallSystemClipboard(Engine& engine);

}  // namespace engine
