#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/data/asset_database.h"
#include "framework/register_types.h"
#include "presentation/pool/object_generator.h"
#include "presentation/register_types.h"
#include "tests/support/engine_fixture.h"

// A pool on its own object and a template "Cup" (in the engine's template store, scaled and
// turned, with a child and a hook-recording behaviour so clones can be counted).
class PoolTest : public testing_support::EngineTest {
 protected:
  PoolTest() {
    RegisterFrameworkTypes();
    RegisterPresentationTypes();
    poolObject = scene().CreateObject("Pool");
    poolObject->transform().SetPosition({5.f, 6.f, 0.f});
    pool = poolObject->AddComponent<ObjectGenerator>();

    cup = engine().assets().templates().CreateObject("Cup");
    cup->transform().SetLocalScale({2.f, 2.f, 2.f});
    cup->transform().SetLocalEulerAngles({0.f, 0.f, 30.f});
    cup->AddComponent<testing_support::Recorder>();
    engine().assets().templates().CreateObject("Lid")->transform().SetParent(&cup->transform());
    testing_support::HookLog().clear();
  }

  // How many copies of the template were created (their first activation) so far.
  static int CopiesMade() {
    const auto& log = testing_support::HookLog();
    return static_cast<int>(std::count(log.begin(), log.end(), "Cup.OnCreate"));
  }

  bool IsHandedOut(const engine::SceneObject* object) const {
    const auto& out = pool->currentActivatedObjects;
    return std::any_of(out.begin(), out.end(), [object](const auto& o) { return o == object; });
  }

  std::size_t Parked() const {
    const auto found = pool->unActiveObjectList.find(cup->Life().get());
    return found == pool->unActiveObjectList.end() ? 0 : found->second.queue.size();
  }

  engine::SceneObject* poolObject = nullptr;
  ObjectGenerator* pool = nullptr;
  engine::SceneObject* cup = nullptr;
};
