#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/scene_object.h"
#include "engine/data/field_table.h"

namespace testing_support {

// Every hook a Recorder sees, as "<object name>.<hook>", in order.
inline std::vector<std::string>& HookLog() {
  static std::vector<std::string> log;
  return log;
}

// A behaviour that records its hooks and can run a test's action inside one of them.
class Recorder : public engine::Behaviour {
  ENGINE_TYPE(Recorder)

 public:
  int count = 0;
  float speed = 1.f;
  std::string label;
  engine::Ref<engine::SceneObject> target;
  engine::Ref<Recorder> peer;
  std::vector<engine::Ref<engine::SceneObject>> targets;

  std::function<void(Recorder&)> onFrame;
  std::function<void(Recorder&)> onCreate;

 protected:
  void OnCreate() override {
    Record("OnCreate");
    if (onCreate) onCreate(*this);
  }
  void OnEnable() override { Record("OnEnable"); }
  void OnFirstFrame() override { Record("OnFirstFrame"); }
  void OnFrame() override {
    Record("OnFrame");
    if (onFrame) onFrame(*this);
  }
  void OnLateFrame() override { Record("OnLateFrame"); }
  void OnDisable() override { Record("OnDisable"); }
  void OnDestroy() override { Record("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Record(paused ? "Pause" : "Resume"); }

 private:
  void Record(const char* hook) { HookLog().push_back(name() + "." + hook); }
};

inline void RegisterTestTypes() {
  engine::TypeRegistry::Get().Add<Recorder>();
}

}  // namespace testing_support
