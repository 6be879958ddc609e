#include "presentation/register_types.h"

#include "engine/core/type_info.h"
#include "presentation/effect/effect_manager.h"
#include "presentation/pool/object_generator.h"
#include "presentation/sound/sound_manager.h"
#include "presentation/sound/touch_sound.h"

void RegisterPresentationTypes() {
  auto& registry = engine::TypeRegistry::Get();
  registry.Add<ObjectGenerator>();
  registry.Add<EffectManager>();
  registry.Add<SoundManager>();
  registry.Add<TouchSound>();
  registry.Add<ButtonSFXPlay>();
}
