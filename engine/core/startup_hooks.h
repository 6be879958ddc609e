#pragma once

#include <functional>

namespace engine {

// Functions a package registers to run once per application start, after the first scene
// loaded from a file is running. The engine calls RunAll; each hook runs once per engine.
class StartupHooks {
 public:
  static void Register(const char* name, std::function<void()> hook);
  static void RunAll();
};

}  // namespace engine
