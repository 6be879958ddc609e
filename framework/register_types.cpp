#include "framework/register_types.h"

#include "engine/core/type_info.h"
#include "framework/popup/back_blocking.h"
#include "framework/popup/button_popup_close.h"
#include "framework/popup/button_popup_open.h"
#include "framework/popup/popup.h"
#include "framework/popup/popup_ask.h"
#include "framework/popup/popup_manager.h"
#include "framework/popup/popup_notice.h"
#include "framework/popup/popup_over_ui.h"
#include "framework/registry/registries.h"

void RegisterFrameworkTypes() {
  auto& registry = engine::TypeRegistry::Get();
  registry.Add<PopupList>();
  registry.Add<PrefabList>();
  registry.Add<BGMList>();
  registry.Add<SFXList>();
  registry.Add<Popup>();
  registry.Add<PopupAsk>();
  registry.Add<PopupNotice>();
  registry.Add<PopupOverUI>();
  registry.Add<PopupOverParticle>();
  registry.Add<PopupManager>();
  registry.Add<BackBlocking>();
  registry.Add<ButtonPopupOpen>();
  registry.Add<ButtonPopupClose>();
}
