/*
 * Adds the screens' component types to the engine's type registry, then gives animation events
 * access by name to two methods of the dissolve loading screen. It has to run before data that
 * names these types is loaded.
 */
#include "framework/register_screen_types.h"

#include "engine/anim/animation_events.h"
#include "engine/core/type_info.h"
#include "framework/loading/dissolve_image.h"
#include "framework/loading/loading.h"
#include "framework/loading/scene_loading.h"
#include "framework/loading/scene_loading_dissolve.h"
#include "framework/popup/back_blocking.h"
#include "framework/popup/button_popup_close.h"
#include "framework/popup/button_popup_open.h"
#include "framework/popup/popup.h"
#include "framework/popup/popup_ask.h"
#include "framework/popup/popup_manager.h"
#include "framework/popup/popup_notice.h"
#include "framework/popup/popup_over_ui.h"
#include "framework/scene/button_change_scene.h"
#include "framework/scene/dont_destory_object.h"
#include "framework/scene/first_load_game.h"
#include "framework/scene/scene_class.h"
#include "framework/scene/scene_control_manager.h"

void RegisterScreenTypes() {
  auto& registry = engine::TypeRegistry::Get();
  // Each concrete type used in data needs its own entry; deriving from a registered type is not
  // enough, which is why PopupAsk and PopupNotice are added beside Popup.
  registry.Add<Popup>();
  registry.Add<PopupAsk>();
  registry.Add<PopupNotice>();
  registry.Add<PopupOverUI>();
  registry.Add<PopupOverParticle>();
  registry.Add<PopupManager>();
  registry.Add<BackBlocking>();
  registry.Add<ButtonPopupOpen>();
  registry.Add<ButtonPopupClose>();
  registry.Add<SceneClass>();
  registry.Add<SceneControlManager>();
  registry.Add<ButtonChangeScene>();
  registry.Add<FirstLoadGame>();
  registry.Add<DontDestoryObject>();
  registry.Add<SceneLoading>();
  registry.Add<SceneLoading_Dissolve>();
  registry.Add<DissolveImage>();
  registry.Add<Loading>();
  // The string is the name an animation event refers to, so it must stay in step with the
  // animation data even if the C++ method is renamed.
  engine::AnimationEvents::Register<SceneLoading_Dissolve>(
      "SetImageByScreenShot", &SceneLoading_Dissolve::SetImageByScreenShot);
  engine::AnimationEvents::Register<SceneLoading_Dissolve>("EndLoading",
                                                           &SceneLoading_Dissolve::EndLoading);
}
