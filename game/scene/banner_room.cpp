/*
 * Hands the smart banner's height to the ReferenceFit on the same object whenever this behaviour
 * is enabled.
 */
#include "game/scene/banner_room.h"

#include "engine/core/scene_object.h"
#include "engine/data/field_table.h"
#include "presentation/ui/reference_fit.h"
#include "sdk/ads/smart_banner.h"

ENGINE_DEFINE_TYPE(BannerRoom, engine::Behaviour) {}

void BannerRoom::OnEnable() {
  auto* fit = sceneObject().GetComponent<ReferenceFit>();
  if (!fit) return;
  // Set before Apply, so that the fit is worked out with the band.
  fit->bottomBand = sdk::SmartBannerHeight;
  fit->Apply();
}
