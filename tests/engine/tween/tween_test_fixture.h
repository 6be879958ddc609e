#pragma once

#include <cmath>

#include <glm/vec3.hpp>

#include "engine/core/scene_object.h"
#include "tests/support/engine_fixture.h"

namespace engine::test {

// An engine at 1/60 s a frame with helpers to step whole seconds and make objects.
class TweenTest : public testing_support::EngineTest {
 protected:
  SceneObject& Make(const char* name, glm::vec3 position = glm::vec3(0.f)) {
    SceneObject* object = scene().CreateObject(name);
    object->transform().SetPosition(position);
    return *object;
  }
  // Steps as many 1/60 s frames as `seconds` takes.
  void StepSeconds(double seconds) { Step(static_cast<int>(std::lround(seconds * 60.0))); }
};

}  // namespace engine::test
