/*
 * Shows and hides the loading overlay by tweening its group's alpha. The object's active state is
 * what IsLoading reads, so it is switched on before the fade-in and off only once the fade-out
 * completes.
 */
#include "framework/loading/loading.h"

#include "engine/data/field_table.h"
#include "engine/tween/tween_runner.h"
#include "engine/tween/value_tween.h"

namespace {
constexpr float kFadeSeconds = 0.2f;  // from or to full opacity
}  // namespace

ENGINE_DEFINE_TYPE(Loading, MonoSingleton<Loading>) {
  fields.Field("loadingUI", &Loading::loadingUI).Field("loadingText", &Loading::loadingText);
}

bool Loading::IsLoading() const {
  return loadingUI && loadingUI->sceneObject().activeInHierarchy();
}

void Loading::ShowLoading(const std::string& msg) {
  if (loadingText) loadingText->text = msg;
  if (IsLoading() || !loadingUI) return;
  engine::CanvasGroup* group = loadingUI.Get();
  group->sceneObject().SetActive(true);
  group->alpha = 0.f;
  // Stops an earlier fade first, so that two tweens never write the same alpha.
  engine::Tweens().Kill(*group);
  engine::ValueTo<float>(
      *group, [group] { return group->alpha; }, [group](float alpha) { group->alpha = alpha; }, 1.f,
      kFadeSeconds);
}

void Loading::HideLoading() {
  if (!IsLoading()) return;
  engine::CanvasGroup* group = loadingUI.Get();
  const float from = group->alpha;
  engine::Tweens().Kill(*group);
  engine::Ref<engine::SceneObject> overlay(&group->sceneObject());
  // Scaling the time by the starting alpha keeps the fade's speed constant: from 0.5 it takes 0.1
  // s.
  engine::ValueTo<float>(
      *group, [group] { return group->alpha; }, [group](float alpha) { group->alpha = alpha; }, 0.f,
      from * kFadeSeconds)
      .SetUnscaled()
      .OnComplete([overlay] {
        // The overlay may have been destroyed during the fade, hence the check through the Ref.
        if (overlay) overlay->SetActive(false);
      });
}
