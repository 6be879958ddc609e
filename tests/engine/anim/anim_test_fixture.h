#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animation_events.h"
#include "engine/anim/animator.h"
#include "engine/anim/register_types.h"
#include "engine/core/behaviour.h"
#include "engine/core/color.h"
#include "engine/data/asset_database.h"
#include "tests/support/engine_fixture.h"

namespace engine::test {

// A stand-in for a module's component with animatable fields and named event methods.
class Curtain : public Behaviour {
  ENGINE_TYPE(Curtain)

 public:
  float alpha = 1.f;
  Color tint;
  glm::vec3 offset{0.f};
  std::vector<std::string> calls;
  std::function<void(Curtain&)> onCovered;

  void OnCovered() {
    calls.push_back("OnCovered");
    if (onCovered) onCovered(*this);
  }
  void OnUncovered() { calls.push_back("OnUncovered"); }
};

class AnimTest : public testing_support::EngineTest {
 protected:
  AnimTest() {
    RegisterAnimTypes();
    TypeRegistry::Get().Add<Curtain>();
    AnimationEvents::Register<Curtain>("OnCovered", &Curtain::OnCovered);
    AnimationEvents::Register<Curtain>("OnUncovered", &Curtain::OnUncovered);
  }

  // A clip made in code, kept by the asset database like a loaded one.
  AnimationClip& NewClip(const std::string& path, float length = 0.f, bool loop = false) {
    auto clip = std::make_unique<AnimationClip>();
    clip->length = length;
    clip->loop = loop;
    return *static_cast<AnimationClip*>(engine().assets().Add(path, std::move(clip)));
  }

  void StepSeconds(double seconds) { Step(static_cast<int>(std::lround(seconds * 60.0))); }
};

}  // namespace engine::test
