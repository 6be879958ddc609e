/*
 * Turns changes of activity, enabling and destruction into behaviour hooks, and runs the per-frame
 * hooks. A behaviour is created when its object first becomes active, goes live and back as it is
 * switched, and is retired before removal. It has one entry per list, found by slot; NoteDue keeps
 * the `due` flag there in step with its state, so a frame pass tests one flag. Removals leave
 * holes while passes run, and Compact closes them afterwards.
 */
#include "engine/core/lifecycle.h"

#include <exception>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/hierarchy_changes.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace engine {
namespace {

// An error in one hook is logged and does not stop the frame or the other behaviours.
template <class F>
void Guarded(Behaviour& behaviour, const char* hook, F&& call) {
  try {
    call();
  } catch (const std::exception& error) {
    LogError(std::string(hook) + " of " + behaviour.Type().Name() + " on '" + behaviour.name() +
             "' failed: " + error.what());
  }
}

Behaviour* AsBehaviour(Component& component) {
  return component.Type().IsA(Behaviour::StaticType()) ? static_cast<Behaviour*>(&component)
                                                       : nullptr;
}

}  // namespace

// Stops where the flag does not change, since the children's flags hang on it. Switching on a
// parent whose child has activeSelf_ off lists the parent, finds the child still false and leaves
// everything below that child alone.
void Lifecycle::UpdateActivity(SceneObject& object, std::vector<SceneObject*>& activated,
                               std::vector<SceneObject*>& deactivated) {
  const bool parentActive = object.parent_ ? object.parent_->activeInHierarchy_ : true;
  const bool active =
      object.activeSelf_ && parentActive && object.scene_ && object.scene_->running();
  if (active == object.activeInHierarchy_) return;
  object.activeInHierarchy_ = active;
  (active ? activated : deactivated).push_back(&object);
  for (auto& child : object.children_)
    UpdateActivity(*child, activated, deactivated);
}

void Lifecycle::Refresh(SceneObject& object) {
  SceneObject* roots[] = {&object};
  Refresh(roots);
}

void Lifecycle::Refresh(std::span<SceneObject* const> roots) {
  // Every flag is settled before the first hook runs, so a creation hook that looks for another
  // object of the same activation already finds it active.
  NoteHierarchyChange();
  std::vector<SceneObject*> activated;
  std::vector<SceneObject*> deactivated;
  for (SceneObject* root : roots)
    UpdateActivity(*root, activated, deactivated);
  for (SceneObject* object : deactivated) {
    // Indexed, with the size read again each time, since a hook may add components.
    for (std::size_t i = 0; i < object->components_.size(); ++i) {
      if (Behaviour* behaviour = AsBehaviour(*object->components_[i])) Disable(*behaviour, true);
    }
  }
  for (SceneObject* object : activated) {
    for (std::size_t i = 0; i < object->components_.size(); ++i) {
      // A hook may have deactivated this object again; its own refresh did the rest.
      if (!object->activeInHierarchy_) break;
      Behaviour* behaviour = AsBehaviour(*object->components_[i]);
      if (!behaviour) continue;
      // Only the first activation goes through OnCreate; later ones go straight to Enable.
      if (!behaviour->created_) {
        Awaken(*behaviour);
      } else {
        Enable(*behaviour);
      }
    }
  }
}

void Lifecycle::OnComponentAdded(Component& component) {
  NoteHierarchyChange();
  Behaviour* behaviour = AsBehaviour(component);
  // On an inactive object the behaviour waits: Refresh awakens it when the object turns active.
  if (behaviour && component.sceneObject().activeInHierarchy()) Awaken(*behaviour);
}

void Lifecycle::SetEnabled(Behaviour& behaviour, bool enabled) {
  if (behaviour.enabled_ == enabled) return;
  behaviour.enabled_ = enabled;
  // Counted even when the behaviour stays off (an inactive object): searches read the flag.
  NoteHierarchyChange();
  if (enabled) {
    Enable(behaviour);
  } else {
    // Switching a behaviour off keeps its routines going; deactivating its object stops them.
    Disable(behaviour, false);
  }
}

void Lifecycle::Awaken(Behaviour& behaviour) {
  if (behaviour.created_) return;
  // Set before OnCreate, so a refresh set off by that hook cannot create it twice. OnCreate runs
  // even for a behaviour that is switched off; Enable then holds back OnEnable.
  behaviour.created_ = true;
  BehaviourLists& lists = Engine::Get().behaviourLists();
  for (std::size_t i = 0; i < kBehaviourListCount; ++i) {
    behaviour.slots_[i] = lists.lists[i].size();
    // Not due until RunFirstFrames has set started_.
    lists.lists[i].push_back({&behaviour, false});
  }
  Guarded(behaviour, "OnCreate", [&] { behaviour.OnCreate(); });
  Enable(behaviour);
}

void Lifecycle::Enable(Behaviour& behaviour) {
  if (behaviour.live_ || !behaviour.created_ || !behaviour.enabled_ ||
      behaviour.IsDestroyRequested() || !behaviour.sceneObject().activeInHierarchy()) {
    return;
  }
  // Set before the hook: if OnEnable switches the behaviour off, Disable sees it live and
  // OnDisable still follows.
  behaviour.live_ = true;
  NoteDue(behaviour);
  NoteHierarchyChange();
  Guarded(behaviour, "OnEnable", [&] { behaviour.OnEnable(); });
}

void Lifecycle::Disable(Behaviour& behaviour, bool stopRoutines) {
  if (behaviour.live_) {
    behaviour.live_ = false;
    NoteDue(behaviour);
    NoteHierarchyChange();
    Guarded(behaviour, "OnDisable", [&] { behaviour.OnDisable(); });
  }
  if (stopRoutines) behaviour.StopAllRoutines();
}

// A behaviour that was never created gets neither OnDisable nor OnDestroy. Routines are stopped
// again after OnDestroy, which may have started some, and the list entries go before the caller
// deletes the behaviour.
void Lifecycle::Retire(Behaviour& behaviour) {
  Disable(behaviour, true);
  if (behaviour.created_) {
    Guarded(behaviour, "OnDestroy", [&] { behaviour.OnDestroy(); });
    behaviour.StopAllRoutines();
    Unlist(behaviour, Engine::Get().behaviourLists());
    behaviour.created_ = false;
  }
}

// Marks the whole subtree and clears `due`, so per-frame hooks stop at once, even later in the
// same pass; OnDisable and OnDestroy wait for the removal.
void Lifecycle::MarkDestroyRequested(SceneObject& object) {
  NoteHierarchyChange();
  object.MarkDestroyRequested();
  for (auto& component : object.components_) {
    component->MarkDestroyRequested();
    if (Behaviour* behaviour = AsBehaviour(*component)) NoteDue(*behaviour);
  }
  for (auto& child : object.children_)
    MarkDestroyRequested(*child);
}

void Lifecycle::MarkDestroyRequested(Component& component) {
  NoteHierarchyChange();
  component.MarkDestroyRequested();
  if (Behaviour* behaviour = AsBehaviour(component)) NoteDue(*behaviour);
}

// Retires the deepest objects first, so a parent's OnDestroy runs after those of its children.
void Lifecycle::ClearPlacement(SceneObject& object) {
  for (std::size_t i = 0; i < object.children_.size(); ++i)
    ClearPlacement(*object.children_[i]);
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    if (Behaviour* behaviour = AsBehaviour(*object.components_[i])) Retire(*behaviour);
  }
}

void Lifecycle::DestroyObjectNow(SceneObject& object) {
  NoteHierarchyChange();
  // Marked before any teardown hook, so Enable refuses to bring a behaviour back to life.
  MarkDestroyRequested(object);
  ClearPlacement(object);
  if (SceneObject* parent = object.parent_) {
    // Must stay last: dropping the parent's entry may end `object`.
    std::erase_if(parent->children_, [&](const auto& child) { return child.get() == &object; });
  } else if (object.scene_) {
    object.scene_->Release(object);  // the returned owner deletes it here
  }
}

void Lifecycle::DestroyComponentNow(Component& component) {
  SceneObject& owner = component.sceneObject();
  if (&component == &owner.transform()) return;
  NoteHierarchyChange();
  if (Behaviour* behaviour = AsBehaviour(component)) Retire(*behaviour);
  std::erase_if(owner.components_, [&](const auto& c) { return c.get() == &component; });
}

void Lifecycle::NoteDue(Behaviour& behaviour) {
  const bool due = behaviour.live_ && behaviour.started_ && !behaviour.IsDestroyRequested();
  BehaviourLists& lists = Engine::Get().behaviourLists();
  for (std::size_t i = 0; i < kBehaviourListCount; ++i) {
    const std::size_t slot = behaviour.slots_[i];
    auto& list = lists.lists[i];
    // The slot may have passed to another: a behaviour dropped from slot 2 keeps that number, and
    // after Compact its neighbour from slot 3 sits there. The comparison leaves the neighbour's
    // entry untouched.
    if (slot < list.size() && list[slot].behaviour == &behaviour) list[slot].due = due;
  }
}

// Leaves a hole instead of erasing, so a running pass and the other behaviours' slots keep their
// indices; the bit tells Compact which list to close.
void Lifecycle::Drop(BehaviourLists& behaviours, BehaviourList which, std::size_t slot) {
  behaviours[which][slot] = {};
  behaviours.holes |= 1u << static_cast<int>(which);
}

void Lifecycle::Unlist(Behaviour& behaviour, BehaviourLists& behaviours) {
  for (std::size_t i = 0; i < kBehaviourListCount; ++i) {
    const std::size_t slot = behaviour.slots_[i];
    auto& list = behaviours.lists[i];
    if (slot < list.size() && list[slot].behaviour == &behaviour) {
      Drop(behaviours, static_cast<BehaviourList>(i), slot);
    }
  }
}

// One hook on every behaviour it is due to. Behaviours added during the pass wait for the next
// one. A behaviour whose hook is the empty one of Behaviour leaves the list.
template <class Hook>
void Lifecycle::RunDue(BehaviourLists& behaviours, BehaviourList which, const char* hook,
                       Hook call) {
  auto& list = behaviours[which];
  const std::uint32_t bit = 1u << static_cast<int>(which);
  const std::size_t count = list.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (!list[i].due) continue;
    Behaviour* b = list[i].behaviour;
    Guarded(*b, hook, [&] { call(*b); });
    // The hook may have removed its own behaviour, which then left a hole here.
    if (list[i].behaviour == b && (b->emptyHooks_ & bit)) Drop(behaviours, which, i);
  }
}

void Lifecycle::RunFixedStep(BehaviourLists& behaviours) {
  RunDue(behaviours, BehaviourList::FixedStep, "OnFixedStep",
         [](Behaviour& b) { b.OnFixedStep(); });
}

// A behaviour that is off keeps its entry and gets its first frame once live. Step calls this
// after the fixed steps and before RunFrame, so a newly started one can get OnFrame in the same
// frame but OnFixedStep only from the next.
void Lifecycle::RunFirstFrames(BehaviourLists& behaviours) {
  auto& list = behaviours[BehaviourList::FirstFrame];
  const std::size_t count = list.size();
  for (std::size_t i = 0; i < count; ++i) {
    Behaviour* b = list[i].behaviour;
    if (b && b->live_ && !b->started_ && !b->IsDestroyRequested()) {
      // Flag and entry are settled before the hook, so it cannot run twice.
      b->started_ = true;
      Drop(behaviours, BehaviourList::FirstFrame, i);
      NoteDue(*b);
      Guarded(*b, "OnFirstFrame", [&] { b->OnFirstFrame(); });
    }
  }
}

void Lifecycle::RunFrame(BehaviourLists& behaviours) {
  RunDue(behaviours, BehaviourList::Frame, "OnFrame", [](Behaviour& b) { b.OnFrame(); });
}

void Lifecycle::RunLateFrame(BehaviourLists& behaviours) {
  RunDue(behaviours, BehaviourList::LateFrame, "OnLateFrame",
         [](Behaviour& b) { b.OnLateFrame(); });
}

// Tests live_ and not `due`, so the hook can come before OnFirstFrame.
void Lifecycle::RunRectResized(Behaviour& behaviour) {
  if (behaviour.live_ && !behaviour.IsDestroyRequested()) {
    Guarded(behaviour, "OnRectResized", [&] { behaviour.OnRectResized(); });
  }
}

void Lifecycle::RunApplicationPause(BehaviourLists& behaviours, bool paused) {
  auto& list = behaviours[BehaviourList::All];
  const std::size_t count = list.size();
  for (std::size_t i = 0; i < count; ++i) {
    Behaviour* b = list[i].behaviour;
    if (b && b->live_ && !b->IsDestroyRequested()) {
      Guarded(*b, "OnApplicationPause", [&] { b->OnApplicationPause(paused); });
    }
  }
}

// Slides entries down and rewrites their slots: from [A, hole, B, hole, C], B moves from slot 2 to
// 1 and C from 4 to 2. A pass in progress would lose its place, so this belongs after the frame's
// passes.
void Lifecycle::Compact(BehaviourLists& behaviours) {
  for (std::size_t i = 0; i < kBehaviourListCount; ++i) {
    if (!(behaviours.holes & (1u << i))) continue;
    auto& list = behaviours.lists[i];
    std::size_t kept = 0;
    for (const ListedBehaviour& entry : list) {
      if (!entry.behaviour) continue;
      entry.behaviour->slots_[i] = kept;
      list[kept++] = entry;
    }
    list.resize(kept);
  }
  behaviours.holes = 0;
}

}  // namespace engine
