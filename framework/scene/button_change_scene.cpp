/*
 * Ties the button's click to an asynchronous scene load. Target and loading type are read from the
 * component when the click arrives, so later changes to either count, and a destroyed component
 * loads nothing.
 */
#include "framework/scene/button_change_scene.h"

#include "engine/data/field_table.h"
#include "engine/ui/button.h"
#include "framework/scene/scene_control_manager.h"

ENGINE_DEFINE_TYPE(ButtonChangeScene, engine::Behaviour) {
  fields.Field("targetScene", &ButtonChangeScene::targetScene)
      .Field("loadingType", &ButtonChangeScene::loadingType);
}

void ButtonChangeScene::OnCreate() {
  auto* button = GetComponent<engine::Button>();
  if (!button) return;
  engine::Ref<ButtonChangeScene> self(this);
  button->onClick.AddListener([self] {
    if (self)
      SceneControlManager::Instance()->LoadSceneAsync(self->targetScene, self->loadingType, 0, 0);
  });
}
