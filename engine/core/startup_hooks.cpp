/*
 * Keeps registered functions in one process-wide list and runs them in the order they were
 * registered, logging a std::exception from one so that the next still runs.
 */
#include "engine/core/startup_hooks.h"

#include <exception>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

struct Hook {
  const char* name;
  std::function<void()> run;
};

// Built on the first call, so a Register made during static initialisation finds it ready.
std::vector<Hook>& Hooks() {
  static std::vector<Hook> hooks;
  return hooks;
}

}  // namespace

void StartupHooks::Register(const char* name, std::function<void()> hook) {
  Hooks().push_back({name, std::move(hook)});
}

void StartupHooks::RunAll() {
  for (const Hook& hook : Hooks()) {
    try {
      hook.run();
    } catch (const std::exception& error) {
      LogError(std::string("start-up hook ") + hook.name + " failed: " + error.what());
    }
  }
}

}  // namespace engine
