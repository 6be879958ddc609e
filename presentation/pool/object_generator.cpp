/*
 * Reuses copies of template objects instead of cloning one for each request. GenerateObject takes
 * a parked copy or clones a new one, then places and activates it; UnActiveObject deactivates it
 * and queues it under its template. One map records the copies made, with their template and a
 * parked flag, another holds a queue per template, and a list holds the copies handed out. The
 * flag, the queue and the list must change together, or a copy could be lost or handed out twice.
 */
#include "presentation/pool/object_generator.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/data/clone.h"
#include "engine/data/field_table.h"

ENGINE_DEFINE_TYPE(ObjectGenerator, MonoSingleton<ObjectGenerator>) {}

namespace {

bool Usable(const engine::SceneObject* object) {
  // An object due for destruction still exists until the frame ends, so a null test alone would
  // let it through.
  return object && !object->IsDestroyRequested();
}

}  // namespace

engine::SceneObject* ObjectGenerator::GenerateObject(engine::SceneObject* originObj,
                                                     engine::Transform* parent) {
  if (!originObj) return nullptr;
  engine::SceneObject* made = TakeParkedCopy(*originObj);
  if (made) {
    made->transform().SetParent(parent);
  } else {
    made = MakeCopy(*originObj, glm::vec3(0.f));
    made->transform().SetParent(parent);
  }
  made->SetActive(true);
  auto& scenes = engine::Engine::Get().scenes();
  // A copy parked under a pool that survives scene loads would otherwise stay in that scene.
  if (!parent) scenes.MoveToScene(*made, scenes.activeScene());

  engine::Transform& placed = made->transform();
  // A reused copy still has the transform its last user left, so scale, position and rotation are
  // all set again. This follows the parenting because position and scale are relative to the
  // parent.
  placed.SetLocalScale(originObj->transform().localScale());
  placed.SetLocalPosition(glm::vec3(0.f));
  placed.SetRotation(originObj->transform().rotation());
  // ReturnActivatingObjects finds the copies to collect through this list.
  currentActivatedObjects.emplace_back(made);
  return made;
}

engine::SceneObject* ObjectGenerator::TakeParkedCopy(const engine::SceneObject& originObj) {
  const auto found = unActiveObjectList.find(originObj.Life().get());
  if (found == unActiveObjectList.end()) return nullptr;
  auto& queue = found->second.queue;
  // Takes the copy parked longest. From a queue of a destroyed copy, A and B, the first is
  // discarded, A is returned and B stays.
  while (!queue.empty()) {
    engine::SceneObject* copy = queue.front().Get();
    queue.pop_front();
    // Copies destroyed while parked (or about to be, at this frame's end) are dropped here.
    if (!Usable(copy)) continue;
    // The record exists, because UnActiveObject queues only copies found in this map. Clearing the
    // flag lets the copy be returned again later.
    activedObjectList.at(copy->Life().get()).parked = false;
    return copy;
  }
  return nullptr;
}

// Does not list the copy as handed out; GenerateObject does that, while copies made in advance go
// straight to parking.
engine::SceneObject* ObjectGenerator::MakeCopy(engine::SceneObject& originObj, glm::vec3 position) {
  // Cloned under the template's own name, so creation hooks already see it.
  engine::SceneObject* copy =
      engine::CloneInto(originObj, engine::Engine::Get().scenes().activeScene(), nullptr);
  copy->transform().SetPosition(position);
  // The glm constructor takes w first, so this is the identity rotation.
  copy->transform().SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
  // The template's key is stored beside the reference, so a returning copy finds its queue without
  // reading the template.
  activedObjectList.try_emplace(copy->Life().get(),
                                MadeCopy{copy, &originObj, originObj.Life().get(), false});
  return copy;
}

engine::SceneObject* ObjectGenerator::GetOriginObject(const engine::SceneObject* obj) const {
  if (!obj) return nullptr;
  const auto found = activedObjectList.find(obj->Life().get());
  return found == activedObjectList.end() ? nullptr : found->second.origin.Get();
}

void ObjectGenerator::UnActiveObject(engine::SceneObject* obj) {
  if (!obj) return;
  const auto found = activedObjectList.find(obj->Life().get());
  // An object this pool did not make has no queue to join, so it is detached and destroyed
  // instead.
  if (found == activedObjectList.end()) {
    obj->transform().SetParent(nullptr);
    engine::Destroy(obj);
    return;
  }
  MadeCopy& record = found->second;
  // A second return does nothing; otherwise the copy would be queued twice and given to two users
  // at once.
  if (record.parked) return;

  obj->SetActive(false);
  obj->transform().SetParent(&transform());
  ParkedCopies& parked = unActiveObjectList[record.originKey];
  parked.origin = record.origin;
  parked.queue.emplace_back(obj);
  record.parked = true;
  const auto out = std::find(currentActivatedObjects.begin(), currentActivatedObjects.end(), obj);
  // Copies made in advance were never handed out, so finding no entry is normal.
  if (out != currentActivatedObjects.end()) currentActivatedObjects.erase(out);
}

void ObjectGenerator::GenerateInAdvance(engine::SceneObject* originObj, int generateCount) {
  if (!originObj) return;
  ParkedCopies& parked = unActiveObjectList[originObj->Life().get()];
  parked.origin = originObj;
  // Tops up the queue rather than adding to it: asking for 5 with 2 parked makes 3, and with 5 or
  // more parked makes none.
  const int missing = std::max(0, generateCount - static_cast<int>(parked.queue.size()));
  for (int i = 0; i < missing; ++i) {
    StartRoutine(UnActiveDelayFrame(MakeCopy(*originObj, transform().position())));
  }
}

engine::Routine ObjectGenerator::UnActiveDelayFrame(engine::Ref<engine::SceneObject> obj) {
  // The new copy stays active until the end of the frame and is parked only then.
  co_await engine::WaitEndOfFrame{};
  UnActiveObject(obj.Get());
}

void ObjectGenerator::ReturnActivatingObjects() {
  const engine::Scene* kept = &engine::Engine::Get().scenes().keptScene();
  // Collected first, because UnActiveObject erases from currentActivatedObjects and would
  // invalidate a loop over it.
  std::vector<engine::SceneObject*> toReturn;
  for (const auto& copy : currentActivatedObjects) {
    // Copies in the kept scene stay with their users.
    if (Usable(copy.Get()) && copy->scene() != kept) toReturn.push_back(copy.Get());
  }
  for (engine::SceneObject* copy : toReturn)
    UnActiveObject(copy);
  // Copies destroyed while handed out can never come back; forget them.
  std::erase_if(currentActivatedObjects,
                [](const engine::Ref<engine::SceneObject>& copy) { return !copy; });
}
