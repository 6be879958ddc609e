#pragma once

#include <string>

#include "engine/app/url_opener.h"

namespace engine {

// Asks the desktop to open the address (SDL hands it to the system's handler); a refusal
// becomes a warning line.
class SystemUrlOpener final : public UrlOpener {
 public:
  void Open(const std::string& url) override;
};

// Adds the desktop's opener to `engine`; it serves UrlOpener::Get unless one came before it.
SystemUrlOpener& InstallSystemUrlOpener(Engine& engine);

}  // namespace engine
