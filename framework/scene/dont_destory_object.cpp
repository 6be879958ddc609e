/*
 * Asks the engine on the object's first frame to keep it across scene loads.
 */
#include "framework/scene/dont_destory_object.h"

#include "engine/core/engine.h"
#include "engine/data/field_table.h"

ENGINE_DEFINE_TYPE(DontDestoryObject, engine::Behaviour) {}

void DontDestoryObject::OnFirstFrame() {
  engine::Engine::Get().scenes().KeepAcrossLoads(sceneObject());
}
