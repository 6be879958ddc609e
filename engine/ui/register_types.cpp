/*
 * Fills the shared type registry with the UI component types, one explicit Add for each.
 */
#include "engine/ui/register_types.h"

#include "engine/core/type_info.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace engine {

// A new UI type needs its own line here; including its header only declares it. Graphic, RawImage
// and Selectable have no include of their own above and arrive through the other widgets' headers.
void RegisterUiTypes() {
  TypeRegistry& registry = TypeRegistry::Get();
  registry.Add<RectTransform>();
  registry.Add<Canvas>();
  registry.Add<CanvasScaler>();
  registry.Add<GraphicRaycaster>();
  registry.Add<CanvasGroup>();
  registry.Add<Graphic>();
  registry.Add<Image>();
  registry.Add<RawImage>();
  registry.Add<Text>();
  registry.Add<Selectable>();
  registry.Add<Button>();
  registry.Add<Toggle>();
  registry.Add<ScrollRect>();
  registry.Add<RectMask>();
}

}  // namespace engine
