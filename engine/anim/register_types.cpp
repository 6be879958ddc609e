/*
 * Adds the clip and animator classes to the registry that TypeRegistry::Get() hands out.
 */
#include "engine/anim/register_types.h"

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/core/type_info.h"

namespace engine {

void RegisterAnimTypes() {
  TypeRegistry::Get().Add<AnimationClip>();
  TypeRegistry::Get().Add<Animator>();
}

}  // namespace engine
