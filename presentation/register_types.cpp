/*
 * Enters the presentation layer's types in the registry that TypeRegistry::Get hands out, one Add
 * per type, in a single pass with no state of its own.
 */
#include "presentation/register_types.h"

#include "engine/core/type_info.h"
#include "presentation/effect/effect_manager.h"
#include "presentation/pool/object_generator.h"
#include "presentation/scroll/sample_dynamic_content.h"
#include "presentation/sound/sound_manager.h"
#include "presentation/sound/touch_sound.h"
#include "presentation/ui/non_drawing_graphic.h"
#include "presentation/ui/notch_screen_panel.h"
#include "presentation/ui/notch_screen_position.h"
#include "presentation/ui/reference_fit.h"
#include "presentation/ui/ui_manager.h"
#include "presentation/ui/wide_placement.h"

void RegisterPresentationTypes() {
  auto& registry = engine::TypeRegistry::Get();
  registry.Add<ObjectGenerator>();
  registry.Add<EffectManager>();
  registry.Add<SoundManager>();
  registry.Add<TouchSound>();
  registry.Add<ButtonSFXPlay>();
  registry.Add<UIManager>();
  registry.Add<NotchScreenPanel>();
  registry.Add<ReferenceFit>();
  registry.Add<WidePlacement>();
  registry.Add<NotchScreenPosition>();
  registry.Add<NonDrawingGraphic>();
  // Add takes a type, not a class template, so DynamicContent and DynamicContentPanel cannot be
  // listed here; a concrete list needs its own lines.
  registry.Add<SampleDynamicContent>();
  registry.Add<SampleDynamicContentPanel>();
}
