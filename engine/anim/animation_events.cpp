/*
 * Keeps one process-wide list that ties a type and a name to a callable, and calls the matches on
 * one object's behaviours. Registration replaces or appends an entry. Sending copies the callables
 * out before it runs the first one, so a call may change the list or the object's components.
 */
#include "engine/anim/animation_events.h"

#include <utility>
#include <vector>

#include "engine/core/scene_object.h"

namespace engine {
namespace {

struct Entry {
  const TypeInfo* type;
  std::string name;
  std::function<void(Behaviour&)> call;
};

std::vector<Entry>& Entries() {
  // Built on first use, so registering does not depend on the order in which static objects are
  // set up.
  static std::vector<Entry> entries;
  return entries;
}

// The entry of the most derived registered type that `type` is.
const Entry* Match(const TypeInfo& type, std::string_view name) {
  const Entry* best = nullptr;
  for (const Entry& entry : Entries()) {
    if (entry.name != name || !type.IsA(*entry.type)) continue;
    // With entries for a base and for a class derived from it, the derived one wins whichever was
    // registered first.
    if (!best || entry.type->IsA(*best->type)) best = &entry;
  }
  return best;
}

}  // namespace

void AnimationEvents::Add(const TypeInfo& type, std::string name,
                          std::function<void(Behaviour&)> call) {
  for (Entry& entry : Entries()) {
    if (entry.type == &type && entry.name == name) {
      entry.call = std::move(call);
      return;
    }
  }
  Entries().push_back({&type, std::move(name), std::move(call)});
}

int AnimationEvents::Send(SceneObject& object, std::string_view name) {
  // Gathered first: a method may add or remove components.
  std::vector<std::pair<Ref<Behaviour>, std::function<void(Behaviour&)>>> calls;
  for (const auto& component : object.components()) {
    if (component->IsDestroyRequested() || !component->Type().IsA(Behaviour::StaticType())) {
      continue;
    }
    auto* behaviour = static_cast<Behaviour*>(component.get());
    if (!behaviour->enabled()) continue;
    if (const Entry* entry = Match(behaviour->Type(), name))
      calls.push_back({behaviour, entry->call});
  }
  int called = 0;
  for (auto& [behaviour, call] : calls) {
    // A Ref emptied by an earlier call is skipped and not counted. A behaviour merely disabled
    // since the gathering is still called.
    if (Behaviour* b = behaviour.Get()) {
      call(*b);
      ++called;
    }
  }
  return called;
}

}  // namespace engine
