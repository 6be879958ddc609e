#pragma once

#include <deque>
#include <unordered_map>
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "framework/singleton/mono_singleton.h"

// The object pool: every object the game shows and hides repeatedly is a copy of a template
// handed out by GenerateObject and handed back by UnActiveObject. A handed-back copy is
// deactivated, parked under the pool's object and handed out again, first in first out, for
// the same template; it keeps whatever state it had (callers set up what they need after each
// hand-out). Copies are named exactly like their template.
class ObjectGenerator : public MonoSingleton<ObjectGenerator> {
  ENGINE_TYPE(ObjectGenerator)

 public:
  // What the pool knows of one copy it made. Keyed by the copy's life record, which the stored
  // handle keeps allocated, so a new object at a destroyed copy's address is never mistaken
  // for it.
  struct MadeCopy {
    engine::Ref<engine::SceneObject> copy;
    engine::Ref<engine::SceneObject> origin;        // the template
    const engine::ObjectLife* originKey = nullptr;  // its key in unActiveObjectList
    bool parked = false;                            // sits in its template's queue
  };
  struct ParkedCopies {
    engine::Ref<engine::SceneObject> origin;
    std::deque<engine::Ref<engine::SceneObject>> queue;  // front is handed out next
  };

  // Copies handed out and not yet handed back, in hand-out order.
  std::vector<engine::Ref<engine::SceneObject>> currentActivatedObjects;
  // Every copy the pool ever made, with its template; entries are never removed.
  std::unordered_map<const engine::ObjectLife*, MadeCopy> activedObjectList;
  // Per template, its parked copies.
  std::unordered_map<const engine::ObjectLife*, ParkedCopies> unActiveObjectList;

  // An active copy of `originObj`, the last child of `parent` (none: a root of the active
  // scene), at local position zero with the template's local scale and world rotation. A parked
  // copy is reused when there is one. None when `originObj` is none.
  engine::SceneObject* GenerateObject(engine::SceneObject* originObj, engine::Transform* parent);
  // The hand-out's component T; none when there is no hand-out or it has no T.
  template <class T>
  T* GenerateObject(engine::SceneObject* originObj, engine::Transform* parent) {
    engine::SceneObject* made = GenerateObject(originObj, parent);
    return made ? made->GetComponent<T>() : nullptr;
  }

  // The template `obj` was made from; none for objects the pool did not make.
  engine::SceneObject* GetOriginObject(const engine::SceneObject* obj) const;

  // Parks a copy: inactive, under the pool, at the back of its template's queue. An object the
  // pool did not make is detached and destroyed instead; none, or a copy already parked, is
  // left alone (so a copy handed back twice is still handed out only once).
  void UnActiveObject(engine::SceneObject* obj);

  // Clones `originObj` until its queue will hold `generateCount` copies, counting the queue
  // once, now. The clones stand active at the pool's position, at the root of the active scene,
  // until the end of this frame, when they are parked. Nothing for a none template.
  void GenerateInAdvance(engine::SceneObject* originObj, int generateCount);

  // Waits until the end of the current frame, then hands `obj` back.
  engine::Routine UnActiveDelayFrame(engine::Ref<engine::SceneObject> obj);

  // Hands back every handed-out copy that still exists, except those now in the
  // kept-across-scene-loads scene, which stay out and active.
  void ReturnActivatingObjects();

 private:
  engine::SceneObject* TakeParkedCopy(const engine::SceneObject& originObj);
  engine::SceneObject* MakeCopy(engine::SceneObject& originObj, glm::vec3 position);
};
